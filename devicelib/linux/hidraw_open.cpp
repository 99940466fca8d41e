#include "hidraw_open.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovrane::hidraw {

std::string AccessHint(const std::string &nodePath, int error) {
    if (error != EACCES) return {};
    return "Dovrane: no permission to open " + nodePath +
           "; install 70-velorin.rules (see docs/linux-access.md) and replug the remote";
}

int OpenListedNode(const SysfsHidraw &sysfs, const HidrawPathParts &parts) {
    const auto now = sysfs.Resolve(parts.node);
    const auto expected = sysfs.DeviceNumber(parts.node);
    if (!now || now->hidName != parts.hidName || !expected) {
        errno = ENODEV;
        return -1;
    }
    const int fd = ::open(parts.nodePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        const std::string hint = AccessHint(parts.nodePath, error);
        if (!hint.empty()) std::fprintf(stderr, "%s\n", hint.c_str());
        errno = error;  // the program reports the error of the open
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || info.st_rdev != *expected) {
        ::close(fd);
        errno = ENODEV;
        return -1;
    }
    return fd;
}

}  // namespace dovrane::hidraw
