// Connections to pxsim on Windows: loopback TCP through Winsock (Windows
// builds have no Unix-domain sockets to reach pxsim's socket file, and wine
// has none at all). Winsock's errors are turned into the errno values the
// POSIX file leaves, so every caller reports them one way.
#include "stream_socket.h"

#include "socket_wait.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace pxsim {

namespace {

using Clock = std::chrono::steady_clock;

// Winsock is started once per process, at the first connect, and never
// cleaned up: WSACleanup from a DLL's static destructors would run under the
// loader lock, and the process's end frees it anyway.
bool WinsockStarted()
{
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

int ErrnoOf(int winsockError)
{
    switch (winsockError) {
    case WSAECONNREFUSED:
        return ECONNREFUSED;
    case WSAETIMEDOUT:
    case WSAEWOULDBLOCK:
        return ETIMEDOUT;
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
        return EPIPE;
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
        return ENETUNREACH;
    case WSAEADDRNOTAVAIL:
        return EADDRNOTAVAIL;
    case WSAEAFNOSUPPORT:
        return EAFNOSUPPORT;
    case WSAEMFILE:
    case WSAENOBUFS:
        return EMFILE;
    default:
        return EIO;
    }
}

// Sets errno from the thread's last Winsock error.
void TakeWinsockError()
{
    errno = ErrnoOf(WSAGetLastError());
}

// Milliseconds left until `deadline`, rounded up; 0 once it passed.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket can be written to, or has failed, or the deadline
// passes; false with errno set on a time-out. select() rather than WSAPoll,
// which on Windows before 10 2004 never reports a refused connect.
bool WaitWritable(SOCKET socket, Clock::time_point deadline)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    const int waitMs = RemainingMs(deadline);
    timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
    const int ready = select(0, nullptr, &writable, &failed, &wait);
    if (ready == SOCKET_ERROR) {
        TakeWinsockError();
        return false;
    }
    if (ready == 0) {
        errno = ETIMEDOUT;
        return false;
    }
    return true;
}

// False with errno set when the mode cannot be changed.
bool SetBlocking(SOCKET socket, bool blocking)
{
    u_long nonBlocking = blocking ? 0 : 1;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) == 0) return true;
    TakeWinsockError();
    return false;
}

// Finishes a non-blocking connect within the deadline; errno says why not.
bool AwaitConnected(SOCKET socket, Clock::time_point deadline)
{
    // A refused connect shows in the failed set; SO_ERROR says why.
    if (!WaitWritable(socket, deadline)) return false;
    int error = 0;
    int length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length) != 0) {
        TakeWinsockError();
        return false;
    }
    if (error != 0) {
        errno = ErrnoOf(error);
        return false;
    }
    return true;
}

}  // namespace

SocketHandle ConnectEndpoint(const Endpoint &endpoint, int timeoutMs)
{
    if (endpoint.kind == Endpoint::Kind::Tcp) return ConnectTcp(endpoint.address, endpoint.port, timeoutMs);
    errno = EAFNOSUPPORT;  // a socket path: only TCP reaches pxsim from here
    return kNoSocket;
}

SocketHandle ConnectTcp(uint32_t address, uint16_t port, int timeoutMs)
{
    if (!WinsockStarted()) {
        errno = EIO;
        return kNoSocket;
    }
    // Not inherited by programs the caller starts, as close-on-exec on POSIX.
    const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        TakeWinsockError();
        return kNoSocket;
    }
    // Requests and answers are single short lines, each waited for: send
    // them at once rather than hold them back for more.
    const BOOL on = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(port);
    // Non-blocking, so that a server that takes no connection in costs at most the wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool connected = SetBlocking(socket, false);
    if (connected && connect(socket, reinterpret_cast<const sockaddr *>(&peer), sizeof peer) != 0) {
        if (WSAGetLastError() == WSAEWOULDBLOCK) {
            connected = AwaitConnected(socket, deadline);
        } else {
            TakeWinsockError();
            connected = false;
        }
    }
    connected = connected && SetBlocking(socket, true);
    if (!connected) {
        CloseSocket(socket);
        return kNoSocket;
    }
    // Blocking sends give up after the same wait (SO_SNDTIMEO is a DWORD of milliseconds here).
    const DWORD sendWait = timeoutMs > 0 ? static_cast<DWORD>(timeoutMs) : 0;
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char *>(&sendWait), sizeof sendWait);
    return socket;
}

bool SendAll(SocketHandle socket, const std::string &text, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    while (sent < text.size()) {
        // Winsock never raises a signal for a closed peer; send's length is an int.
        const std::size_t chunk = std::min<std::size_t>(text.size() - sent, 1 << 30);
        const int n = send(socket, text.data() + sent, static_cast<int>(chunk), 0);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            // A full buffer on a non-blocking socket: wait for room, but never past the deadline.
            if (!WaitWritable(socket, deadline)) return false;
            continue;
        }
        if (n == 0) {
            errno = EPIPE;
        } else {
            TakeWinsockError();
        }
        return false;
    }
    return true;
}

void CloseSocket(SocketHandle socket)
{
    const int savedErrno = errno;
    const int savedError = WSAGetLastError();
    closesocket(socket);
    WSASetLastError(savedError);
    errno = savedErrno;
}

int WaitReadable(SocketHandle socket, const WaitDeadline &deadline)
{
    // A closed or failed connection counts as readable: the receive says which.
    fd_set readable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&failed);
    FD_SET(static_cast<SOCKET>(socket), &readable);
    FD_SET(static_cast<SOCKET>(socket), &failed);
    const int waitMs = deadline.RemainingMs();
    timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
    const int ready = select(0, &readable, nullptr, &failed, &wait);
    if (ready == SOCKET_ERROR) {
        TakeWinsockError();
        return -1;
    }
    return ready > 0 ? 1 : 0;
}

long ReceiveArrived(SocketHandle socket, char *buffer, std::size_t capacity)
{
    // The connection is blocking (sends wait on it); a zero wait first makes
    // the receive never block, as MSG_DONTWAIT does on POSIX.
    WaitClock &clock = SystemWaitClock();
    if (WaitReadable(socket, WaitDeadline(clock, std::chrono::milliseconds(0))) <= 0) {
        errno = EAGAIN;
        return -1;
    }
    const int n =
        recv(static_cast<SOCKET>(socket), buffer, static_cast<int>(std::min<std::size_t>(capacity, 1 << 30)), 0);
    if (n == SOCKET_ERROR) {
        TakeWinsockError();
        return -1;
    }
    return n;
}

}  // namespace pxsim
