// What tells two remotes of one model apart to a person, beyond the device
// path Dovrane lists: where the platform knows it, the USB port a remote is
// plugged into (Linux: "usb 1-2.3", from sysfs) or its HID device instance
// (Windows). Empty when the platform tells nothing more than the path, as
// for pxsim's remotes, whose path is their number already.
#ifndef VELORINCTL_REMOTE_LOCATION_H
#define VELORINCTL_REMOTE_LOCATION_H

#include <string>

namespace velorinctl {

std::string RemoteLocation(const std::string &path);

#ifndef _WIN32
// The same under another sysfs root (tests).
std::string RemoteLocation(const std::string &path, const std::string &sysfsRoot);
#endif

}  // namespace velorinctl

#endif
