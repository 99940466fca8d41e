/*
 * Converts the wide arguments one by one, in order, into strings that own their text, independent
 * of argv afterwards.
 */
#include "utf8_arguments.h"

#include "wide_text.h"

namespace velorinctl {

std::vector<std::string> Utf8Arguments(int argc, const wchar_t *const *argv)
{
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8FromWide(argv[i]));
    return arguments;
}

}  // namespace velorinctl
