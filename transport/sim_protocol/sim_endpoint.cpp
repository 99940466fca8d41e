/*
 * Turns endpoint text into an Endpoint and back. Text without the TCP prefix is taken whole as a
 * socket path, without further checks; the rest must be a dotted-quad address and a port, and the
 * address must be a loopback one. A refusal returns nothing and puts the reason in `problem`,
 * which success leaves untouched.
 */
#include "sim_endpoint.h"

#include "sim_protocol.h"

#include <vector>

namespace pxsim {

namespace {

constexpr std::string_view kTcpForm = "tcp:127.0.0.1:PORT with PORT 1-65535";

// Splits at every `separator`; empty parts are kept.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // A separator at the end gives a last empty part: "1.2.3." has four parts, so the count
        // alone does not reject it.
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A dotted-quad IPv4 address, four decimal parts of 0..255 (no names, no
// shortened forms).
std::optional<uint32_t> ParseIpv4(std::string_view text)
{
    const std::vector<std::string_view> parts = Split(text, '.');
    if (parts.size() != 4) return std::nullopt;
    uint32_t address = 0;
    for (std::string_view part : parts) {
        // Bounds the length before the value is looked at, so "0001" is refused although its value
        // would fit.
        if (part.size() > 3) return std::nullopt;
        auto octet = ParseDecimal(part, 0, 255);
        if (!octet) return std::nullopt;
        address = (address << 8) | static_cast<uint32_t>(*octet);
    }
    return address;
}

std::string Ipv4Text(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(std::string_view text, std::string &problem)
{
    if (text.empty()) {
        problem = "no endpoint given (a socket path or " + std::string(kTcpForm) + ")";
        return std::nullopt;
    }
    if (text.substr(0, kTcpEndpointPrefix.size()) != kTcpEndpointPrefix) {
        return Endpoint{Endpoint::Kind::UnixSocket, std::string(text), 0, 0};
    }
    const std::string_view rest = text.substr(kTcpEndpointPrefix.size());
    // Splits at the last colon; an earlier one stays in the address part, where ParseIpv4 refuses
    // it.
    const std::size_t colon = rest.rfind(':');
    auto address = colon == std::string_view::npos ? std::nullopt : ParseIpv4(rest.substr(0, colon));
    auto port = colon == std::string_view::npos ? std::nullopt : ParseDecimal(rest.substr(colon + 1), 1, 65535);
    if (!address || !port) {
        problem = std::string(text) + " is not a TCP endpoint of pxsim (expected " + std::string(kTcpForm) + ")";
        return std::nullopt;
    }
    if ((*address >> 24) != (kLoopbackAddress >> 24)) {
        problem = std::string(text) + " is not a loopback address; pxsim listens on 127.0.0.1 only";
        return std::nullopt;
    }
    // The port was limited to 65535 above, so the cast to 16 bits loses nothing.
    return Endpoint{Endpoint::Kind::Tcp, {}, *address, static_cast<uint16_t>(*port)};
}

std::string FormatEndpoint(const Endpoint &endpoint)
{
    if (endpoint.kind == Endpoint::Kind::UnixSocket) return endpoint.socketPath;
    return std::string(kTcpEndpointPrefix) + Ipv4Text(endpoint.address) + ":" + std::to_string(endpoint.port);
}

std::string TcpEndpoint(uint16_t port)
{
    return FormatEndpoint(Endpoint{Endpoint::Kind::Tcp, {}, kLoopbackAddress, port});
}

}  // namespace pxsim
