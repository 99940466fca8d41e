// Unix-domain stream sockets for pxsim and its clients.
#ifndef PXSIM_PROTOCOL_UNIX_SOCKET_H
#define PXSIM_PROTOCOL_UNIX_SOCKET_H

#include "stream_socket.h"

#include <string>

namespace pxsim {

// Longest socket path the platform's address can hold.
std::size_t MaxSocketPathLength();

// Connects to the socket at path (blocking, close-on-exec), waiting at most
// timeoutMs for a server whose listen queue is full; blocking sends on the
// descriptor wait at most as long. Returns the descriptor, or -1 with errno
// set (ENAMETOOLONG for a path that does not fit, ETIMEDOUT when the wait ran out).
int ConnectUnixSocket(const std::string &path, int timeoutMs = kDefaultSocketWaitMs);

// Makes blocking sends on fd give up with EAGAIN after timeoutMs (none for 0).
void SetSendTimeout(int fd, int timeoutMs);

// Switches a descriptor to non-blocking mode.
bool SetNonBlocking(int fd);

}  // namespace pxsim

#endif
