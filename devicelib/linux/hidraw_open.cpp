#include "hidraw_open.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrane::hidraw {

std::string AccessHint(const std::string &nodePath, int error)
{
    if (error != EACCES) return {};
    // Only the remote's configuration interface is opened, and the rule
    // grants that interface alone: its keystroke interface stays root's.
    return "Dovrane: no permission to open " + nodePath +
           " (the remote's configuration interface, USB interface 1); install 70-velorin.rules, which grants "
           "the user at the seat that interface only (see docs/linux-access.md), and replug the remote";
}

int OpenListedNode(const SysfsHidraw &sysfs, const HidrawPathParts &parts)
{
    const auto now = sysfs.Resolve(parts.node);
    const auto expected = sysfs.DeviceNumber(parts.node);
    if (!now || now->hidName != parts.hidName || !expected) {
        errno = ENODEV;
        return -1;
    }
    const int fd = ::open(parts.nodePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;  // errno as the open left it: the program reports it
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || info.st_rdev != *expected) {
        ::close(fd);
        errno = ENODEV;
        return -1;
    }
    return fd;
}

}  // namespace dovrane::hidraw
