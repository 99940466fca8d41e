// Opening the node behind a listed device path for report I/O.
#ifndef DOVRANE_LINUX_HIDRAW_OPEN_H
#define DOVRANE_LINUX_HIDRAW_OPEN_H

#include "hidraw_path.h"
#include "sysfs_hidraw.h"

#include <string>

namespace dovrane::hidraw {

// Opens parts.nodePath read-write, non-blocking and close-on-exec, after
// checking that sysfs still shows the same HID device behind the node, and
// that what opened is that hidraw character device. Returns the descriptor,
// or -1 with errno telling why (ENODEV when the device is gone or the node now
// belongs to another one). The library tells the user how to get access
// (AccessHint, through LinuxHidBus::OpenFailureHint).
int OpenListedNode(const SysfsHidraw &sysfs, const HidrawPathParts &parts);

// The line the library prints when opening nodePath failed with error;
// empty when the error needs no hint.
std::string AccessHint(const std::string &nodePath, int error);

}  // namespace dovrane::hidraw

#endif
