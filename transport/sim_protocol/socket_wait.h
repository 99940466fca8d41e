// Waiting for and taking in what a pxsim connection received, the same way on
// every platform, so the code above it (Dovrane's sim backend) is shared.
// Waits run on a clock: on POSIX the injectable posix_io clock (tests move its
// time by the waits asked of it), on Windows the steady clock.
#ifndef PXSIM_PROTOCOL_SOCKET_WAIT_H
#define PXSIM_PROTOCOL_SOCKET_WAIT_H

#include "stream_socket.h"

#include <cstddef>

#ifdef _WIN32
#include "steady_wait_clock.h"
#else
#include "posix_io.h"
namespace pxsim {
using WaitClock = posix_io::Clock;
using WaitDeadline = posix_io::Deadline;
inline WaitClock &SystemWaitClock()
{
    return posix_io::SystemClock();
}
}  // namespace pxsim
#endif

namespace pxsim {

// Waits until the socket has something to read (or the peer closed, or it
// failed) or the deadline passes: 1 ready, 0 when the deadline passed first,
// -1 when the wait failed (errno set).
int WaitReadable(SocketHandle socket, const WaitDeadline &deadline);

// Takes in at most `capacity` bytes that have already arrived, never waiting:
// the count, 0 once the peer closed, -1 with errno EAGAIN when nothing is
// there yet or another errno when the connection failed.
long ReceiveArrived(SocketHandle socket, char *buffer, std::size_t capacity);

// Owns one connection and closes it when it goes.
class OwnedSocket {
public:
    OwnedSocket() = default;
    explicit OwnedSocket(SocketHandle socket) : m_socket(socket) {}
    ~OwnedSocket() { Reset(); }
    OwnedSocket(const OwnedSocket &) = delete;
    OwnedSocket &operator=(const OwnedSocket &) = delete;

    SocketHandle Get() const { return m_socket; }
    bool Valid() const { return m_socket != kNoSocket; }
    void Reset()
    {
        if (Valid()) CloseSocket(m_socket);
        m_socket = kNoSocket;
    }

private:
    SocketHandle m_socket = kNoSocket;
};

}  // namespace pxsim

#endif
