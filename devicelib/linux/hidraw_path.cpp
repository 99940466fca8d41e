/*
 * Builds and takes apart the text that names one plugged-in device, without touching the file
 * system. Composing and parsing apply the same node-name and HID-name checks, so a path built here
 * splits back into the same parts.
 */
#include "hidraw_path.h"

namespace dovrane::hidraw {

namespace {
constexpr char kNodePrefix[] = "hidraw";
constexpr char kOpen = '[';
constexpr char kClose = ']';
}  // namespace

bool IsHidrawNodeName(const std::string &name)
{
    const std::string prefix = kNodePrefix;
    // The bare prefix is refused too, so a name that passes has at least one digit after it.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

bool IsValidHidName(const std::string &name)
{
    return !name.empty() && name.find_first_of("/[]") == std::string::npos;
}

std::optional<std::string> ComposeDevicePath(const std::string &devRoot, const std::string &node,
                                             const std::string &hidName)
{
    if (!IsHidrawNodeName(node) || !IsValidHidName(hidName)) return std::nullopt;
    std::string root = devRoot;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // A bracket in the root would end up in the path, and ParseDevicePath could not split it
    // again.
    if (root.find_first_of("[]") != std::string::npos) return std::nullopt;
    // The root "/" becomes empty so that only one slash precedes the node: "/" gives "/hidraw3",
    // "/dev//" gives "/dev/hidraw3".
    std::string path = root == "/" ? std::string() : root;
    path += '/';
    path += node;
    path += kOpen;
    path += hidName;
    path += kClose;
    return path;
}

std::optional<HidrawPathParts> ParseDevicePath(const std::string &path)
{
    if (path.empty() || path.back() != kClose) return std::nullopt;
    const std::size_t open = path.find(kOpen);
    if (open == std::string::npos || path.find(kOpen, open + 1) != std::string::npos) return std::nullopt;
    HidrawPathParts parts;
    parts.nodePath = path.substr(0, open);
    // For "/dev/hidraw3[A]" the size is 15 and open is 12, so one character is taken, "A". Empty
    // brackets give length 0, which IsValidHidName refuses below.
    parts.hidName = path.substr(open + 1, path.size() - open - 2);
    const std::size_t slash = parts.nodePath.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    parts.node = parts.nodePath.substr(slash + 1);
    if (!IsHidrawNodeName(parts.node) || !IsValidHidName(parts.hidName)) return std::nullopt;
    return parts;
}

}  // namespace dovrane::hidraw
