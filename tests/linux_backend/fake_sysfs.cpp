/*
 * Builds a throwaway directory tree laid out like sysfs and /dev, so that enumeration and opening
 * can run without hardware. The constructor makes an empty skeleton in a fresh temporary folder,
 * and the destructor deletes it. Adding a device writes the parent's directory, the HID device
 * below it, then the hidraw node and its class link. The file under the dev root is a separate
 * step, so a test can omit it or make it the wrong kind. Removal finds the device through its
 * class link, so the device must have been added first.
 */
#include "fake_sysfs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace velorin_test {

namespace {

// Opening truncates, so writing a path again replaces its content; two Bluetooth devices share
// their adapter's files this way.
void WriteFile(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Upper case, zero-padded to at least width digits: Hex(0xEF5, 4) gives "0EF5". A width above 15
// would be cut by the buffer.
std::string Hex(unsigned value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

}  // namespace

std::string HidName(unsigned vendor, unsigned product, unsigned instance)
{
    return "0003:" + Hex(vendor, 4) + ":" + Hex(product, 4) + "." + Hex(instance, 4);
}

// IDs take eight digits here against four in the name: 0x0EF5 and 0x3013 give
// "0003:00000EF5:00003013".
std::string HidId(unsigned vendor, unsigned product)
{
    return "0003:" + Hex(vendor, 8) + ":" + Hex(product, 8);
}

FakeSysfs::FakeSysfs()
{
    std::string pattern = (fs::temp_directory_path() / "velorin-sysfs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
    // call.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_base = pattern;
    // Others may need to look in (a test opens nodes as an unprivileged user).
    ::chmod(m_base.c_str(), 0755);
    m_sysfs = m_base + "/sys";
    m_dev = m_base + "/dev";
    fs::create_directories(m_sysfs + "/class/hidraw");
    fs::create_directories(m_sysfs + "/devices/virtual/misc/uhid");
    fs::create_directories(m_dev);
}

FakeSysfs::~FakeSysfs()
{
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_base, ignored);
}

std::string FakeSysfs::UsbDeviceDir(int node) const
{
    // One USB device per node, on a port of its own.
    return m_sysfs + "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(node + 1);
}

void FakeSysfs::Add(const FakeHidraw &device)
{
    fs::path parentDir;
    switch (device.parent) {
    case Parent::UsbInterface: {
        const fs::path usbDevice = UsbDeviceDir(device.node);
        WriteFile(usbDevice / "uevent", "MAJOR=189\nMINOR=1\nDEVNAME=bus/usb/001/002\nDEVTYPE=usb_device\n");
        const std::string portName = usbDevice.filename().string();
        // Node 0 with interface "01" gives 1-1/1-1:1.01.
        parentDir = usbDevice / (portName + ":1." + device.interfaceNumber);
        WriteFile(parentDir / "uevent", "DEVTYPE=usb_interface\nDRIVER=usbhid\nINTERFACE=3/0/0\n");
        WriteFile(parentDir / "bInterfaceNumber", device.interfaceNumber + "\n");
        break;
    }
    case Parent::Bluetooth:
        parentDir = m_sysfs + "/devices/pci0000:00/0000:00:14.0/usb1/1-9/1-9:1.0/bluetooth/hci0/hci0:" +
                    std::to_string(256 + device.node);
        // The Bluetooth adapter itself hangs off USB; the HID device is not a USB interface's child.
        WriteFile(m_sysfs + "/devices/pci0000:00/0000:00:14.0/usb1/1-9/uevent", "DEVTYPE=usb_device\n");
        WriteFile(m_sysfs + "/devices/pci0000:00/0000:00:14.0/usb1/1-9/1-9:1.0/uevent", "DEVTYPE=usb_interface\n");
        WriteFile(m_sysfs + "/devices/pci0000:00/0000:00:14.0/usb1/1-9/1-9:1.0/bInterfaceNumber", "00\n");
        WriteFile(parentDir / "uevent", "DEVTYPE=link\n");
        break;
    case Parent::Virtual:
        parentDir = m_sysfs + "/devices/virtual/misc/uhid";
        break;
    }
    const fs::path hidDir = parentDir / device.hidName;
    std::string uevent = "DRIVER=hid-generic\n";
    if (!device.hidId.empty()) uevent += "HID_ID=" + device.hidId + "\n";
    uevent += "HID_NAME=Test Device\nHID_PHYS=usb-0000:00:14.0-1/input1\nHID_UNIQ=\nMODALIAS=hid:b0003\n";
    WriteFile(hidDir / "uevent", uevent);
    switch (device.descriptor) {
    case Descriptor::Present:
        // The length is explicit because the second byte is zero; without it the string would end
        // after one byte.
        WriteFile(hidDir / "report_descriptor", std::string("\x06\x00\xff\x09\x01\xa1\x01\xc0", 8));
        break;
    case Descriptor::Empty:
        WriteFile(hidDir / "report_descriptor", "");
        break;
    case Descriptor::Directory:
        fs::create_directories(hidDir / "report_descriptor");
        break;
    case Descriptor::Missing:
        break;
    }
    const std::string node = "hidraw" + std::to_string(device.node);
    const fs::path nodeDir = hidDir / "hidraw" / node;
    WriteFile(nodeDir / "dev", device.devNumbers + "\n");
    WriteFile(nodeDir / "uevent", "MAJOR=247\nMINOR=" + std::to_string(device.node) + "\nDEVNAME=" + node + "\n");
    // The link resolves from nodeDir, so two levels up is hidDir. Remove relies on it to get from
    // the class link to the HID device.
    fs::create_directory_symlink("../..", nodeDir / "device");
    const fs::path classLink = fs::path(m_sysfs) / "class/hidraw" / node;
    // Creating a link that exists throws, so a node has to be removed before it is added again.
    fs::create_directory_symlink(fs::relative(nodeDir, classLink.parent_path()), classLink);
}

void FakeSysfs::Remove(int node)
{
    const fs::path classLink = fs::path(m_sysfs) / "class/hidraw" / ("hidraw" + std::to_string(node));
    // Resolved before the class link is deleted, since the path runs through it. It throws if the
    // node was not added.
    const fs::path hidDir = fs::canonical(classLink / "device");
    fs::remove(classLink);
    // Takes the hidraw directory below it along, while the parent's directory and files stay.
    fs::remove_all(hidDir);
    // This deletes a link itself, not its target, and a node file that was never made is no error.
    fs::remove(NodePath(node));
}

void FakeSysfs::LinkNode(int node, const std::string &target)
{
    // The target need not exist, but an existing node file makes this throw.
    fs::create_symlink(target, NodePath(node));
}

void FakeSysfs::PlainNode(int node, unsigned mode)
{
    // The file is written first and restricted afterwards, so even mode 0000 works, and chmod is
    // not subject to the umask.
    WriteFile(NodePath(node), "");
    ::chmod(NodePath(node).c_str(), mode);
}

std::string FakeSysfs::Devpath(int node) const
{
    const fs::path real = fs::canonical(fs::path(m_sysfs) / "class/hidraw" / ("hidraw" + std::to_string(node)));
    // Both sides are canonical, so the prefix length is right even when the temporary folder is
    // reached through a symlink. The result starts with "/devices/".
    return real.string().substr(fs::canonical(m_sysfs).string().size());
}

std::string FakeSysfs::NodePath(int node) const
{
    return m_dev + "/hidraw" + std::to_string(node);
}

// The listed form of a device, such as <dev root>/hidraw0[0003:0EF5:3013.0001]: the bracketed name
// tells apart devices that used the same node in turn.
std::string FakeSysfs::DevicePath(int node, const std::string &hidName) const
{
    return NodePath(node) + "[" + hidName + "]";
}

}  // namespace velorin_test
