/*
 * Converts paths to UTF-8 strings and back by way of char8_t.
 */
#include "path_text.h"

namespace profiles {

std::string PathText(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path PathFromText(std::string_view utf8)
{
    // From plain char, Windows would decode the bytes in its code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace profiles
