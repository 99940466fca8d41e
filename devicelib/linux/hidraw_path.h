// The device path of one hidraw interface: "<dev root>/<node>[<HID device>]",
// for example "/dev/hidraw3[0003:0EF5:3013.0007]".
//
// The node alone is not enough: "/dev/hidraw1" is a prefix of "/dev/hidraw10",
// and a node number is handed to the next device after an unplug. The HID
// device's sysfs name ends in an instance counter that the kernel never hands
// out twice while it runs, so the pair names one plugged-in device instance.
// The closing bracket ends every path, so no path is a prefix of another
// device's path (the presence check compares prefixes).
#ifndef DOVRANE_LINUX_HIDRAW_PATH_H
#define DOVRANE_LINUX_HIDRAW_PATH_H

#include <optional>
#include <string>

namespace dovrane::hidraw {

struct HidrawPathParts {
    std::string nodePath;  // "/dev/hidraw3"
    std::string node;  // "hidraw3"
    std::string hidName;  // "0003:0EF5:3013.0007"
};

// True for "hidraw" followed by decimal digits only.
bool IsHidrawNodeName(const std::string &name);

// True for a name that can stand between the brackets: not empty, no '/',
// '[' or ']'.
bool IsValidHidName(const std::string &name);

// Builds the path; nullopt when node or hidName cannot form one.
std::optional<std::string> ComposeDevicePath(const std::string &devRoot, const std::string &node,
                                             const std::string &hidName);

// Splits a path built by ComposeDevicePath; nullopt for any other text.
std::optional<HidrawPathParts> ParseDevicePath(const std::string &path);

}  // namespace dovrane::hidraw

#endif
