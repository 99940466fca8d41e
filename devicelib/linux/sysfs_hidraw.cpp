/*
 * Finds hidraw nodes in sysfs and reads what it tells about the HID device behind each. Resolve is
 * the central step: it follows a node's link to the real directory of its HID device, and ReadIds,
 * InterfaceNumber and DescriptorReadable then work from that directory. Apart from the root path
 * nothing is kept between calls, so each answer reflects sysfs at that moment, and a device that
 * vanishes midway shows up as a missing value or -1. Text from sysfs is parsed strictly: a
 * malformed number gives no value instead of a partial one.
 */
#include "sysfs_hidraw.h"

#include "hidraw_path.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace dovrane::hidraw {

namespace {

constexpr char kClassDir[] = "/class/hidraw";
constexpr char kDevicesDir[] = "/devices";
constexpr char kHidIdKey[] = "HID_ID";
constexpr char kDevTypeKey[] = "DEVTYPE";
constexpr char kUsbInterfaceType[] = "usb_interface";
// sysfs attributes are at most one page; uevent and the descriptor stay far below.
constexpr std::size_t kMaxAttributeBytes = 64 * 1024;

// Gives no value when the file cannot be opened or a read fails; an empty file gives an empty
// string, which callers must tell apart themselves.
std::optional<std::string> ReadSmallFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        // Tested after the append, so the text can pass the limit by up to one chunk: at most
        // 65536 + 4096 = 69632 bytes. Longer content is cut off, not reported as a failure.
        if (text.size() > kMaxAttributeBytes) break;
    }
    ::close(fd);
    return text;
}

std::optional<std::string> RealPath(const std::string &path)
{
    // With a null buffer realpath allocates the result, which must be given back with free.
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

std::string Trim(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<unsigned long> ParseHex(const std::string &text)
{
    // Eight hex digits fit in 32 bits, so strtoul cannot overflow. The digit check is needed
    // because strtoul alone would accept leading blanks, a sign or "0x" and would stop quietly at
    // the first bad character.
    if (text.empty() || text.size() > 8) return std::nullopt;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return std::nullopt;
    }
    return std::strtoul(text.c_str(), nullptr, 16);
}

std::optional<unsigned long> ParseDecimal(const std::string &text)
{
    // Nine digits reach at most 999999999, which fits in 32 bits.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return std::strtoul(text.c_str(), nullptr, 10);
}

unsigned long NodeNumber(const std::string &node)
{
    // Needs a name that passed IsHidrawNodeName; with a shorter one the offset could point past
    // the end.
    return std::strtoul(node.c_str() + 6, nullptr, 10);  // after "hidraw"
}

std::string Parent(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    // The root is its own parent, so "/a" and "/" both give "/".
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> UeventValue(const std::string &uevent, const std::string &key)
{
    std::size_t start = 0;
    while (start < uevent.size()) {
        std::size_t end = uevent.find('\n', start);
        if (end == std::string::npos) end = uevent.size();
        const std::string line = uevent.substr(start, end - start);
        // The '=' must follow the key directly, so looking for "HID_ID" does not match a line
        // "HID_IDX=1". The size test comes first and keeps the index within the line. The first
        // matching line wins.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=') {
            return Trim(line.substr(key.size() + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

// "0003:00000EF5:00003013" gives vendor 0x0EF5 and product 0x3013. The bus field must be valid
// hex, but its value is not passed on.
std::optional<HidIds> ParseHidId(const std::string &value)
{
    const std::size_t first = value.find(':');
    // A missing first colon is carried over as npos, so the next test covers both no colon and
    // just one.
    const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
    if (second == std::string::npos || value.find(':', second + 1) != std::string::npos) return std::nullopt;
    const auto bus = ParseHex(value.substr(0, first));
    const auto vendor = ParseHex(value.substr(first + 1, second - first - 1));
    const auto product = ParseHex(value.substr(second + 1));
    // A value beyond 16 bits is not cut down: it could then pass for another device.
    if (!bus || !vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
    return HidIds{static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*product)};
}

SysfsHidraw::SysfsHidraw(std::string sysfsRoot) : m_root(std::move(sysfsRoot))
{
    while (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

std::optional<std::vector<HidrawNode>> SysfsHidraw::ListNodes() const
{
    const std::string classDir = m_root + kClassDir;
    DIR *dir = ::opendir(classDir.c_str());
    if (dir == nullptr) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        // Copied at once, because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (IsHidrawNodeName(name)) names.push_back(name);
    }
    ::closedir(dir);
    // Sorted by number, since text order would put "hidraw10" before "hidraw2".
    std::sort(names.begin(), names.end(),
              [](const std::string &a, const std::string &b) { return NodeNumber(a) < NodeNumber(b); });
    std::vector<HidrawNode> nodes;
    for (const std::string &name : names) {
        // A node that vanishes between the listing and this look is simply not present.
        if (auto node = Resolve(name)) nodes.push_back(std::move(*node));
    }
    return nodes;
}

std::optional<HidrawNode> SysfsHidraw::Resolve(const std::string &node) const
{
    if (!IsHidrawNodeName(node)) return std::nullopt;
    // "device" is a symbolic link. Its resolved target ends in the HID device's name, such as
    // "0003:0EF5:3013.0007", and InterfaceNumber needs the resolved form because it finds the
    // parent by cutting the path text.
    const auto hidDir = RealPath(m_root + kClassDir + "/" + node + "/device");
    if (!hidDir) return std::nullopt;
    HidrawNode result{node, BaseName(*hidDir), *hidDir};
    if (!IsValidHidName(result.hidName)) return std::nullopt;
    return result;
}

// The "dev" attribute holds "major:minor": "240:3" gives makedev(240, 3). OpenListedNode compares
// this with the number of the node it opened.
std::optional<dev_t> SysfsHidraw::DeviceNumber(const std::string &node) const
{
    if (!IsHidrawNodeName(node)) return std::nullopt;
    const auto text = ReadSmallFile(m_root + kClassDir + "/" + node + "/dev");
    if (!text) return std::nullopt;
    const std::string value = Trim(*text);
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto major = ParseDecimal(value.substr(0, colon));
    const auto minor = ParseDecimal(value.substr(colon + 1));
    if (!major || !minor) return std::nullopt;
    return makedev(static_cast<unsigned>(*major), static_cast<unsigned>(*minor));
}

std::optional<HidIds> SysfsHidraw::ReadIds(const std::string &hidDir)
{
    const auto uevent = ReadSmallFile(hidDir + "/uevent");
    if (!uevent) return std::nullopt;
    const auto value = UeventValue(*uevent, kHidIdKey);
    if (!value) return std::nullopt;
    return ParseHidId(*value);
}

int SysfsHidraw::InterfaceNumber(const std::string &hidDir) const
{
    // usbhid makes the USB interface the HID device's parent. Only that
    // parent counts: a Bluetooth remote behind a USB adapter has the
    // adapter's interface further up, and a HID device made by a driver for
    // another HID device (receivers) has that device as its parent.
    const auto devicesRoot = RealPath(m_root + kDevicesDir);
    const std::string parent = Parent(hidDir);
    // The slash is part of the comparison, so with "/sys/devices" as root neither
    // "/sys/devices2/x" nor the root itself passes.
    if (!devicesRoot || parent.compare(0, devicesRoot->size() + 1, *devicesRoot + "/") != 0) return -1;
    const auto uevent = ReadSmallFile(parent + "/uevent");
    const auto type = uevent ? UeventValue(*uevent, kDevTypeKey) : std::nullopt;
    if (!type || *type != kUsbInterfaceType) return -1;
    const auto text = ReadSmallFile(parent + "/bInterfaceNumber");
    // sysfs writes this number in hex: "01" gives 1 and "0a" gives 10.
    const auto number = text ? ParseHex(Trim(*text)) : std::nullopt;
    // Eight hex digits can reach 0xFFFFFFFF, so the range is checked before the cast to int.
    if (!number || *number > static_cast<unsigned long>(INT_MAX)) return -1;
    return static_cast<int>(*number);
}

bool SysfsHidraw::DescriptorReadable(const std::string &hidDir)
{
    const auto descriptor = ReadSmallFile(hidDir + "/report_descriptor");
    // Only the presence of content is checked; the descriptor is not parsed.
    return descriptor && !descriptor->empty();
}

}  // namespace dovrane::hidraw
