#include "open_error_message.h"

#include <cstdio>

namespace {

constexpr const char *kOpenErrorFormat = "%s-IsOpenDevice Error(Code=%d)!\n";

}  // namespace

std::string FormatOpenError(const char *where, int lastError)
{
    const int needed = std::snprintf(nullptr, 0, kOpenErrorFormat, where, lastError);
    if (needed <= 0) return {};
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), kOpenErrorFormat, where, lastError);
    text.resize(static_cast<size_t>(needed));
    return text;
}
