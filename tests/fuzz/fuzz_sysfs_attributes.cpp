// The sysfs attributes the Linux backend reads, through SysfsHidraw over a
// small tree in a temporary folder: the HID device's uevent (HID_ID), its
// parent's uevent (DEVTYPE) and bInterfaceNumber, and the node's "dev" file.
// Each result is compared with a model written from the documented formats.
//
// Input: up to four fields separated by 0x1E, in that order; a missing field
// is a missing file. The whole input is also fed to UeventValue and
// ParseHidId directly.
#include "fuzz_support.h"
#include "sysfs_hidraw.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using dovrane::hidraw::HidIds;

// --- the model ------------------------------------------------------------

std::string Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The value of the first "KEY=value" line, trimmed.
std::optional<std::string> ModelUeventValue(std::string_view uevent, std::string_view key)
{
    while (!uevent.empty()) {
        const std::size_t end = uevent.find('\n');
        const std::string_view line = uevent.substr(0, end);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            return Trim(line.substr(key.size() + 1));
        }
        if (end == std::string_view::npos) break;
        uevent.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// 1 to `maxDigits` digits of the base, nothing else.
std::optional<unsigned long> ModelNumber(std::string_view text, int base, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    unsigned long value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
    }
    return value;
}

// "bus:vendor:product", three hex fields of up to 8 digits, IDs within 16 bits.
std::optional<HidIds> ModelHidId(std::string_view value)
{
    const std::size_t first = value.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = value.find(':', first + 1);
    if (second == std::string_view::npos || value.find(':', second + 1) != std::string_view::npos) return std::nullopt;
    const auto bus = ModelNumber(value.substr(0, first), 16, 8);
    const auto vendor = ModelNumber(value.substr(first + 1, second - first - 1), 16, 8);
    const auto product = ModelNumber(value.substr(second + 1), 16, 8);
    if (!bus || !vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
    return HidIds{static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*product)};
}

bool Same(const std::optional<HidIds> &a, const std::optional<HidIds> &b)
{
    return a.has_value() == b.has_value() && (!a || (a->vendorId == b->vendorId && a->productId == b->productId));
}

// --- the tree -------------------------------------------------------------

class Tree {
public:
    Tree()
    {
        // The files are rewritten for every input: on tmpfs when there is one,
        // since a disk file system may write each one out when it is closed.
        const char *tmp = std::getenv("TMPDIR");
        std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
        std::string base = dir + "/velorin-fuzz-sysfs-XXXXXX";
        FUZZ_CHECK(mkdtemp(base.data()) != nullptr);
        root = base;
        interfaceDir = root + "/devices/pci0000:00/usb1/1-2/1-2:1.1";
        hidDir = interfaceDir + "/0003:0EF5:3013.0007";
        nodeDir = root + "/class/hidraw/hidraw3";
        for (const std::string &dir : {root + "/devices", root + "/devices/pci0000:00",
                                       root + "/devices/pci0000:00/usb1", root + "/devices/pci0000:00/usb1/1-2",
                                       interfaceDir, hidDir, root + "/class", root + "/class/hidraw", nodeDir}) {
            FUZZ_CHECK(mkdir(dir.c_str(), 0700) == 0);
        }
    }
    ~Tree()
    {
        for (const std::string &file :
             {hidDir + "/uevent", interfaceDir + "/uevent", interfaceDir + "/bInterfaceNumber", nodeDir + "/dev"}) {
            unlink(file.c_str());
        }
        for (const std::string &dir : {nodeDir, root + "/class/hidraw", root + "/class", hidDir, interfaceDir,
                                       root + "/devices/pci0000:00/usb1/1-2", root + "/devices/pci0000:00/usb1",
                                       root + "/devices/pci0000:00", root + "/devices", root}) {
            rmdir(dir.c_str());
        }
    }
    // Writes the file, or removes it when there is no content.
    static void Put(const std::string &path, const std::optional<std::string_view> &content)
    {
        if (!content) {
            unlink(path.c_str());
            return;
        }
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        FUZZ_CHECK(fd >= 0);
        FUZZ_CHECK(write(fd, content->data(), content->size()) == static_cast<ssize_t>(content->size()));
        close(fd);
    }

    std::string root, interfaceDir, hidDir, nodeDir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    static Tree tree;
    const std::string_view input = velorin::fuzz::AsText(data, size);

    // The parsers alone, on the whole input.
    const std::string whole(input);
    for (const char *key : {"HID_ID", "DEVTYPE"}) {
        const auto value = dovrane::hidraw::UeventValue(whole, key);
        FUZZ_CHECK(value == ModelUeventValue(input, key));
    }
    FUZZ_CHECK(Same(dovrane::hidraw::ParseHidId(whole), ModelHidId(input)));

    // The same formats read from files, as enumeration reads them.
    const auto fields = velorin::fuzz::SplitFields(input);
    const auto field = [&](std::size_t i) -> std::optional<std::string_view> {
        return i < fields.size() ? std::optional<std::string_view>(fields[i]) : std::nullopt;
    };
    Tree::Put(tree.hidDir + "/uevent", field(0));
    Tree::Put(tree.interfaceDir + "/uevent", field(1));
    Tree::Put(tree.interfaceDir + "/bInterfaceNumber", field(2));
    Tree::Put(tree.nodeDir + "/dev", field(3));

    const auto hidId = field(0) ? ModelUeventValue(*field(0), "HID_ID") : std::nullopt;
    FUZZ_CHECK(Same(dovrane::hidraw::SysfsHidraw::ReadIds(tree.hidDir), hidId ? ModelHidId(*hidId) : std::nullopt));

    const dovrane::hidraw::SysfsHidraw sysfs(tree.root + "/");
    int expectedInterface = -1;
    const auto devType = field(1) ? ModelUeventValue(*field(1), "DEVTYPE") : std::nullopt;
    if (devType == "usb_interface" && field(2)) {
        const auto number = ModelNumber(Trim(*field(2)), 16, 8);
        if (number && *number <= static_cast<unsigned long>(INT_MAX)) expectedInterface = static_cast<int>(*number);
    }
    FUZZ_CHECK(sysfs.InterfaceNumber(tree.hidDir) == expectedInterface);

    std::optional<dev_t> expectedDev;
    if (field(3)) {
        const std::string dev = Trim(*field(3));
        const std::size_t colon = dev.find(':');
        if (colon != std::string::npos) {
            const auto major = ModelNumber(std::string_view(dev).substr(0, colon), 10, 9);
            const auto minor = ModelNumber(std::string_view(dev).substr(colon + 1), 10, 9);
            if (major && minor) expectedDev = makedev(static_cast<unsigned>(*major), static_cast<unsigned>(*minor));
        }
    }
    FUZZ_CHECK(sysfs.DeviceNumber("hidraw3") == expectedDev);
    return 0;
}
