// Connections to pxsim on POSIX: Unix-domain sockets and loopback TCP, both
// plain descriptors.
#include "stream_socket.h"

#include "posix_io.h"
#include "socket_wait.h"
#include "unix_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pxsim {

namespace {

bool SetBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Finishes a non-blocking connect within the deadline; errno says why not.
bool AwaitConnected(int fd, const posix_io::Deadline &deadline)
{
    const short ready = posix_io::WaitFor(fd, POLLOUT, deadline);
    if (ready == 0) {
        errno = ETIMEDOUT;
        return false;
    }
    if (ready < 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

}  // namespace

SocketHandle ConnectEndpoint(const Endpoint &endpoint, int timeoutMs)
{
    if (endpoint.kind == Endpoint::Kind::Tcp) return ConnectTcp(endpoint.address, endpoint.port, timeoutMs);
    return ConnectUnixSocket(endpoint.socketPath, timeoutMs);
}

SocketHandle ConnectTcp(uint32_t address, uint16_t port, int timeoutMs)
{
    posix_io::UniqueFd fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid()) return kNoSocket;
    // Requests and answers are single short lines, each waited for: send
    // them at once rather than hold them back for more.
    const int on = 1;
    setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(port);
    // Non-blocking, so that a server that takes no connection in (its queue
    // full, or packets dropped) costs at most the wait.
    const posix_io::Deadline deadline(posix_io::SystemClock(), std::chrono::milliseconds(timeoutMs));
    if (connect(fd.Get(), reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) return kNoSocket;
        if (!AwaitConnected(fd.Get(), deadline)) return kNoSocket;
    }
    if (!SetBlocking(fd.Get())) return kNoSocket;
    SetSendTimeout(fd.Get(), timeoutMs);
    return fd.Release();
}

bool SendAll(SocketHandle fd, const std::string &text, int timeoutMs)
{
    const posix_io::Deadline deadline(posix_io::SystemClock(), std::chrono::milliseconds(timeoutMs));
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = posix_io::SendRetrying(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A full buffer: wait for room, but never past the deadline.
            if (deadline.Passed()) {
                errno = ETIMEDOUT;
                return false;
            }
            posix_io::WaitFor(fd, POLLOUT, deadline);
        } else {
            if (n == 0) errno = EPIPE;
            return false;
        }
    }
    return true;
}

void CloseSocket(SocketHandle fd)
{
    posix_io::UniqueFd closing(fd);
}

int WaitReadable(SocketHandle fd, const WaitDeadline &deadline)
{
    const short ready = posix_io::WaitFor(fd, POLLIN, deadline);
    return ready > 0 ? 1 : ready;
}

long ReceiveArrived(SocketHandle fd, char *buffer, std::size_t capacity)
{
    return posix_io::RecvRetrying(fd, buffer, capacity, MSG_DONTWAIT);
}

}  // namespace pxsim
