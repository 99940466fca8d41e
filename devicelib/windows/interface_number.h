// The USB interface number of a HID interface, read from its device path.
// Windows names a composite device's interfaces "...&mi_01#...": the digits
// after the first "&mi_" (in any letter case) are the interface number in hex.
#ifndef DOVRANE_WINDOWS_INTERFACE_NUMBER_H
#define DOVRANE_WINDOWS_INTERFACE_NUMBER_H

#include <string>

namespace dovrane::windows {

// The number after the first "&mi_", read as strtol base 16 reads it (no
// digits: 0); -1 when the path has no "&mi_" at all.
int InterfaceNumberFromPath(const std::string &path);

}  // namespace dovrane::windows

#endif
