// Connections to pxsim, whatever carries them: a Unix-domain socket or
// loopback TCP. One file per platform implements this header:
// stream_socket_posix.cpp (descriptors) and stream_socket_winsock.cpp
// (Winsock, TCP only). Failures leave an errno value (ECONNREFUSED,
// ETIMEDOUT, ...) on both, so callers report them one way.
#ifndef PXSIM_PROTOCOL_STREAM_SOCKET_H
#define PXSIM_PROTOCOL_STREAM_SOCKET_H

#include "sim_endpoint.h"

#include <cstdint>
#include <string>

namespace pxsim {

// The platform's handle of a connected socket.
#ifdef _WIN32
using SocketHandle = std::uintptr_t;  // SOCKET
#else
using SocketHandle = int;  // a descriptor
#endif
inline constexpr SocketHandle kNoSocket = static_cast<SocketHandle>(-1);

// How long a connect or a send may wait for a server that does not take it in
// (stopped, or its listen queue full).
constexpr int kDefaultSocketWaitMs = 5000;

// Connects to pxsim at the endpoint (blocking, not inherited by child
// processes), waiting at most timeoutMs; blocking sends on the connection wait
// at most as long. Returns kNoSocket with errno set on failure (ETIMEDOUT
// when the wait ran out, EAFNOSUPPORT for a socket path where the platform
// has no Unix-domain sockets).
SocketHandle ConnectEndpoint(const Endpoint &endpoint, int timeoutMs = kDefaultSocketWaitMs);

// Connects to address:port (IPv4, host byte order) over TCP, as ConnectEndpoint.
SocketHandle ConnectTcp(uint32_t address, uint16_t port, int timeoutMs = kDefaultSocketWaitMs);

// Writes all of text, retrying short writes; never raises SIGPIPE. Returns
// false with errno set when the peer is gone or takes nothing in for timeoutMs.
bool SendAll(SocketHandle socket, const std::string &text, int timeoutMs = kDefaultSocketWaitMs);

// Closes the connection; errno is left as it was.
void CloseSocket(SocketHandle socket);

}  // namespace pxsim

#endif
