// A sysfs tree and a /dev directory in a temporary folder, shaped like the
// kernel's, for the hidraw backend to enumerate and open.
#ifndef VELORIN_TESTS_FAKE_SYSFS_H
#define VELORIN_TESTS_FAKE_SYSFS_H

#include <string>

namespace velorin_test {

enum class Parent {
    UsbInterface,  // a USB HID interface (has bInterfaceNumber)
    Bluetooth,  // a Bluetooth HID device: no USB ancestor
    Virtual,  // a uhid device under /devices/virtual: no USB ancestor
};

enum class Descriptor {
    Present,
    Missing,
    Empty,
    Directory
};

struct FakeHidraw {
    int node = 0;  // hidrawN
    std::string hidName;  // "0003:0EF5:3013.0001"
    std::string hidId;  // HID_ID value in the HID device's uevent; empty: no HID_ID line
    Parent parent = Parent::UsbInterface;
    std::string interfaceNumber = "01";  // bInterfaceNumber text of the USB interface
    Descriptor descriptor = Descriptor::Present;
    std::string devNumbers = "1:3";  // the node's "dev" file
};

// The HID device name and HID_ID text of a USB HID device.
std::string HidName(unsigned vendor, unsigned product, unsigned instance);
std::string HidId(unsigned vendor, unsigned product);

class FakeSysfs {
public:
    FakeSysfs();
    ~FakeSysfs();
    FakeSysfs(const FakeSysfs &) = delete;
    FakeSysfs &operator=(const FakeSysfs &) = delete;

    void Add(const FakeHidraw &device);
    // Unplugs hidrawN: its class link and device directories go away.
    void Remove(int node);
    // Puts a node file under the dev root: a link to target (e.g. /dev/null).
    void LinkNode(int node, const std::string &target);
    // Puts a regular file under the dev root as the node, with the given mode.
    void PlainNode(int node, unsigned mode);

    // The devpath udev reports for hidrawN (relative to the sysfs root).
    std::string Devpath(int node) const;

    const std::string &Base() const { return m_base; }
    const std::string &SysfsRoot() const { return m_sysfs; }
    const std::string &DevRoot() const { return m_dev; }
    std::string NodePath(int node) const;
    std::string DevicePath(int node, const std::string &hidName) const;

private:
    std::string UsbDeviceDir(int node) const;
    std::string m_base;
    std::string m_sysfs;
    std::string m_dev;
};

}  // namespace velorin_test

#endif
