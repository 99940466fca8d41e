// On Linux a remote's path names its hidraw node and HID device instance
// ("/dev/hidraw3[0003:0EF5:3013.0007]"); sysfs tells the USB port: the HID
// device's parent is the USB interface ("1-2.3:1.1"), named after the USB
// device, whose name is the port path from the root hub ("1-2.3").
#include "remote_location.h"

#include "hidraw_path.h"
#include "sysfs_hidraw.h"

namespace velorinctl {

namespace {
constexpr char kSysfsRoot[] = "/sys";
constexpr char kUsbPrefix[] = "usb ";
}  // namespace

std::string RemoteLocation(const std::string &path, const std::string &sysfsRoot)
{
    const auto parts = dovrane::hidraw::ParseDevicePath(path);
    if (!parts) return {};
    const dovrane::hidraw::SysfsHidraw sysfs(sysfsRoot);
    const auto node = sysfs.Resolve(parts->node);
    // The node may have gone to another device since it was listed.
    if (!node || node->hidName != parts->hidName || sysfs.InterfaceNumber(node->hidDir) < 0) return {};
    const std::size_t slash = node->hidDir.rfind('/');
    const std::string interfaceDir = node->hidDir.substr(0, slash);
    const std::string interfaceName = interfaceDir.substr(interfaceDir.rfind('/') + 1);
    const std::size_t colon = interfaceName.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    return kUsbPrefix + interfaceName.substr(0, colon);
}

std::string RemoteLocation(const std::string &path)
{
    return RemoteLocation(path, kSysfsRoot);
}

}  // namespace velorinctl
