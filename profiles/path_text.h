// Paths as the program's texts: UTF-8 on every platform. A path of Windows
// is UTF-16 and one of Linux is bytes; the conversion happens here once.
#ifndef VELORIN_PROFILES_PATH_TEXT_H
#define VELORIN_PROFILES_PATH_TEXT_H

#include <filesystem>
#include <string>
#include <string_view>

namespace profiles {

std::string PathText(const std::filesystem::path &path);
std::filesystem::path PathFromText(std::string_view utf8);

}  // namespace profiles

#endif
