/*
 * Opens client connections to a Unix-domain socket path and sets modes on descriptors. A
 * successful connect hands the caller a blocking descriptor to close; a failure gives -1 with
 * errno set.
 */
#include "unix_socket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace pxsim {

std::size_t MaxSocketPathLength()
{
    // One byte is kept for the terminating null that the connect copies along with the path.
    return sizeof(sockaddr_un::sun_path) - 1;
}

int ConnectUnixSocket(const std::string &path, int timeoutMs)
{
    if (path.empty() || path.size() > MaxSocketPathLength()) {
        errno = path.empty() ? ENOENT : ENAMETOOLONG;
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // The send time-out also bounds connect() on a Unix-domain socket: without
    // it, a server that stopped with a full listen queue blocks the caller for good.
    SetSendTimeout(fd, timeoutMs);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int result;
    do {
        result = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // A connect that outlasts the send time-out reports EAGAIN. The error is saved first
        // because close may change errno.
        int error = errno == EAGAIN ? ETIMEDOUT : errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool SetNonBlocking(int fd)
{
    // F_SETFL replaces the status flags, so the current ones are read and kept.
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void SetSendTimeout(int fd, int timeoutMs)
{
    if (timeoutMs <= 0) return;
    timeval wait{};
    wait.tv_sec = timeoutMs / 1000;
    // 1500 ms becomes 1 s and 500000 µs.
    wait.tv_usec = static_cast<suseconds_t>((timeoutMs % 1000) * 1000);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
}

}  // namespace pxsim
