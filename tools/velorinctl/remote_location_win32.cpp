// On Windows a remote's path is its HID interface's device path,
// "\\?\hid#vid_0ef5&pid_3013&mi_01#7&2a1b3c4d&0&0000#{...}": the third field,
// between the second and third '#', is the device's instance, which tells two
// remotes of one model apart (Device Manager shows it in the instance path).
#include "remote_location.h"

namespace velorinctl {

namespace {
constexpr char kSeparator = '#';
constexpr char kHidPrefix[] = "\\\\?\\hid#";
constexpr char kInstancePrefix[] = "instance ";
}  // namespace

std::string RemoteLocation(const std::string &path)
{
    const std::string prefix = kHidPrefix;
    if (path.size() <= prefix.size()) return {};
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = path[i] >= 'A' && path[i] <= 'Z' ? static_cast<char>(path[i] - 'A' + 'a') : path[i];
        if (c != prefix[i]) return {};
    }
    const std::size_t start = path.find(kSeparator, prefix.size());
    if (start == std::string::npos) return {};
    const std::size_t end = path.find(kSeparator, start + 1);
    if (end == std::string::npos || end == start + 1) return {};
    return kInstancePrefix + path.substr(start + 1, end - start - 1);
}

}  // namespace velorinctl
