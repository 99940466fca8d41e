#include "interface_number.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dovrane::windows {

namespace {
constexpr char kInterfaceMarker[] = "&mi_";
constexpr int kHexBase = 16;
}  // namespace

int InterfaceNumberFromPath(const std::string &path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t marker = lower.find(kInterfaceMarker);
    if (marker == std::string::npos) return -1;
    const char *digits = lower.c_str() + marker + sizeof kInterfaceMarker - 1;
    const long number = std::strtol(digits, nullptr, kHexBase);
    // A number too large for an interface is no interface the remote has.
    return (number < 0 || number > 0xFF) ? -1 : static_cast<int>(number);
}

}  // namespace dovrane::windows
