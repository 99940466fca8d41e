/*
 * Builds the open-failure text: OpenErrorText fills the host's translation, or falls back to
 * FormatOpenError when the template comes back unchanged.
 */
#include "open_error_message.h"

#include "dialog_host.h"

#include <cstdio>

namespace {

constexpr const char *kOpenErrorFormat = "%s-IsOpenDevice Error(Code=%d)!\n";

}  // namespace

std::string OpenErrorText(DialogHost &host, const char *where, int lastError)
{
    const std::string translated = host.Translate(kOpenErrorTemplate);
    if (translated == kOpenErrorTemplate) return FormatOpenError(where, lastError);
    return FillPlaceholders(translated, {where, std::to_string(lastError)});
}

std::string FormatOpenError(const char *where, int lastError)
{
    const int needed = std::snprintf(nullptr, 0, kOpenErrorFormat, where, lastError);
    if (needed <= 0) return {};
    // snprintf's count excludes the terminating null it writes, so one extra char is allocated and
    // resize drops it.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), kOpenErrorFormat, where, lastError);
    text.resize(static_cast<size_t>(needed));
    return text;
}
