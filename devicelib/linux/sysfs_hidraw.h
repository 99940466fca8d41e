// What sysfs tells about the hidraw interfaces of the machine. Only reads
// files that every user may read, so enumeration needs no access to the
// device nodes themselves.
//
// Layout relied on (the same under a fake root given for tests):
//   <root>/class/hidraw/hidrawN          -> the node's sysfs directory
//   <root>/class/hidraw/hidrawN/dev      "major:minor" of the node
//   <root>/class/hidraw/hidrawN/device   -> the HID device, named like
//                                           "0003:0EF5:3013.0007"
//   <HID device>/uevent                  HID_ID=bus:vendor:product (hex)
//   <HID device>/report_descriptor       the report descriptor
//   <HID device>/..                      the USB interface (DEVTYPE=usb_interface
//                                           in its uevent) with bInterfaceNumber
//                                           (two hex digits)
#ifndef DOVRANE_LINUX_SYSFS_HIDRAW_H
#define DOVRANE_LINUX_SYSFS_HIDRAW_H

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dovrane::hidraw {

struct HidrawNode {
    std::string node;  // "hidraw3"
    std::string hidName;  // "0003:0EF5:3013.0007"
    std::string hidDir;  // resolved sysfs directory of the HID device
};

struct HidIds {
    uint16_t vendorId;
    uint16_t productId;
};

class SysfsHidraw {
public:
    explicit SysfsHidraw(std::string sysfsRoot);

    // Every hidraw node present, ordered by node number (hidraw2 before
    // hidraw10); nullopt when the hidraw class directory cannot be read.
    std::optional<std::vector<HidrawNode>> ListNodes() const;

    // The node's HID device as sysfs shows it now; nullopt when the node is gone.
    std::optional<HidrawNode> Resolve(const std::string &node) const;

    // The node's device number from its "dev" file; nullopt when unreadable.
    std::optional<dev_t> DeviceNumber(const std::string &node) const;

    // Vendor and product from HID_ID; nullopt when missing or malformed.
    static std::optional<HidIds> ReadIds(const std::string &hidDir);

    // bInterfaceNumber of the USB interface the HID device belongs to; -1
    // when its parent is no USB interface (Bluetooth, I2C, virtual devices)
    // or the number cannot be read.
    int InterfaceNumber(const std::string &hidDir) const;

    // True when the report descriptor can be read and is not empty.
    static bool DescriptorReadable(const std::string &hidDir);

    const std::string &Root() const { return m_root; }

private:
    std::string m_root;
};

// Parses a uevent text and returns the value of key, if present.
std::optional<std::string> UeventValue(const std::string &uevent, const std::string &key);

// Parses "0003:00000EF5:00003013"; nullopt unless three hex fields with
// vendor and product inside 16 bits.
std::optional<HidIds> ParseHidId(const std::string &value);

}  // namespace dovrane::hidraw

#endif
