// Unix-domain stream sockets for pxsim and its clients.
#ifndef PXSIM_PROTOCOL_UNIX_SOCKET_H
#define PXSIM_PROTOCOL_UNIX_SOCKET_H

#include <string>

namespace pxsim {

// Longest socket path the platform's address can hold.
std::size_t MaxSocketPathLength();

// Connects to the socket at path (blocking, close-on-exec). Returns the
// descriptor, or -1 with errno set (ENAMETOOLONG for a path that does not fit).
int ConnectUnixSocket(const std::string &path);

// Writes all of text, retrying short writes; never raises SIGPIPE.
// Returns false with errno set when the peer is gone.
bool SendAll(int fd, const std::string &text);

// Switches a descriptor to non-blocking mode.
bool SetNonBlocking(int fd);

}  // namespace pxsim

#endif
