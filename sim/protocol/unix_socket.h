// Unix-domain stream sockets for pxsim and its clients.
#ifndef PXSIM_PROTOCOL_UNIX_SOCKET_H
#define PXSIM_PROTOCOL_UNIX_SOCKET_H

#include <string>

namespace pxsim {

// Longest socket path the platform's address can hold.
std::size_t MaxSocketPathLength();

// How long a connect or a send may wait for a server that does not take it in
// (stopped, or its listen queue full).
constexpr int kDefaultSocketWaitMs = 5000;

// Connects to the socket at path (blocking, close-on-exec), waiting at most
// timeoutMs for a server whose listen queue is full; blocking sends on the
// descriptor wait at most as long. Returns the descriptor, or -1 with errno
// set (ENAMETOOLONG for a path that does not fit, ETIMEDOUT when the wait ran out).
int ConnectUnixSocket(const std::string &path, int timeoutMs = kDefaultSocketWaitMs);

// Writes all of text, retrying short writes; never raises SIGPIPE. Returns
// false with errno set when the peer is gone or takes nothing in for timeoutMs.
bool SendAll(int fd, const std::string &text, int timeoutMs = kDefaultSocketWaitMs);

// Switches a descriptor to non-blocking mode.
bool SetNonBlocking(int fd);

}  // namespace pxsim

#endif
