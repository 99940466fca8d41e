// Where pxsim is reached: a Unix-domain socket path, or a loopback TCP port
// written "tcp:127.0.0.1:PORT" (for builds without Unix-domain sockets).
// DOVRANE_SIM, pxsim's --socket and the test helpers all take this text.
#ifndef PXSIM_PROTOCOL_SIM_ENDPOINT_H
#define PXSIM_PROTOCOL_SIM_ENDPOINT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pxsim {

constexpr std::string_view kTcpEndpointPrefix = "tcp:";
// The one address pxsim listens on for TCP: 127.0.0.1, in host byte order.
constexpr uint32_t kLoopbackAddress = 0x7F000001;

struct Endpoint {
    enum class Kind {
        UnixSocket,
        Tcp
    };
    Kind kind = Kind::UnixSocket;
    std::string socketPath;  // UnixSocket
    uint32_t address = 0;  // Tcp: IPv4, host byte order, always in 127.0.0.0/8
    uint16_t port = 0;  // Tcp: 1..65535
};

// Reads an endpoint. Text starting with "tcp:" must be a numeric loopback
// address and a port; anything else is a socket path. nullopt with `problem`
// set for an empty text, a malformed TCP endpoint, or a host that is not
// loopback (a TCP port is open to every local user, so only loopback is taken).
std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string &problem);

// The endpoint as ParseEndpoint reads it back.
std::string FormatEndpoint(const Endpoint &endpoint);

// The endpoint of pxsim's TCP listener on `port`: "tcp:127.0.0.1:PORT".
std::string TcpEndpoint(uint16_t port);

}  // namespace pxsim

#endif
