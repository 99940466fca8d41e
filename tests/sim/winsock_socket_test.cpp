// pxsim's connections on Windows (Winsock), under wine: a listener of the
// test's own on 127.0.0.1 stands in for pxsim. What a caller sees must match
// the POSIX connections: the errno values, the bounded waits, whole sends.
#include "stream_socket.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A TCP socket on a free port of 127.0.0.1: listening, or only bound (a
// connect to a bound port that does not listen is refused).
class LoopbackSocket {
public:
    enum class Mode {
        Listening,
        BoundOnly
    };
    explicit LoopbackSocket(Mode mode)
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            (mode == Mode::BoundOnly || listen(m_socket, 4) == 0) &&
            getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~LoopbackSocket()
    {
        Close();
        WSACleanup();
    }
    LoopbackSocket(const LoopbackSocket &) = delete;
    LoopbackSocket &operator=(const LoopbackSocket &) = delete;
    uint16_t Port() const { return m_port; }
    SOCKET Accept() const { return accept(m_socket, nullptr, nullptr); }
    void Close()
    {
        if (m_socket != INVALID_SOCKET) closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }

private:
    SOCKET m_socket = INVALID_SOCKET;
    uint16_t m_port = 0;
};

// How long a connect that is refused may wait at most.
constexpr int kConnectWaitMs = 20000;

pxsim::Endpoint Parsed(const std::string &text)
{
    std::string problem;
    return pxsim::ParseEndpoint(text, problem).value();
}

TEST(WinsockSocket, ConnectsAndSendsEveryByteInOrder)
{
    LoopbackSocket listener(LoopbackSocket::Mode::Listening);
    ASSERT_NE(listener.Port(), 0);
    const pxsim::SocketHandle client = pxsim::ConnectEndpoint(Parsed(pxsim::TcpEndpoint(listener.Port())));
    ASSERT_NE(client, pxsim::kNoSocket) << errno;
    const SOCKET server = listener.Accept();
    ASSERT_NE(server, INVALID_SOCKET);

    // More than the socket buffers hold, so the send has to wait for the reader.
    std::string text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i)
        text += "out " + std::to_string(i) + "\n";
    std::string received;
    std::thread reader([&] {
        char chunk[65536];
        int n;
        while (received.size() < text.size() && (n = recv(server, chunk, sizeof chunk, 0)) > 0) {
            received.append(chunk, static_cast<std::size_t>(n));
        }
    });
    EXPECT_TRUE(pxsim::SendAll(client, text)) << errno;
    reader.join();
    EXPECT_EQ(received.size(), text.size());
    EXPECT_TRUE(received == text);

    // The peer is gone: a send fails, once the peer's reset has come back
    // for the first send the stack still took. How soon it comes back is the
    // machine's affair (a loaded one takes its time), so sends go on until
    // one fails, within a bound far beyond any sane round trip.
    closesocket(server);
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    bool sent = true;
    while (sent && Clock::now() < giveUp) {
        errno = 0;
        sent = pxsim::SendAll(client, "out 00\n");
        if (sent) std::this_thread::sleep_for(milliseconds(20));
    }
    EXPECT_FALSE(sent);
    EXPECT_EQ(errno, EPIPE);
    pxsim::CloseSocket(client);
}

TEST(WinsockSocket, FailsWithTheErrnoValuesOfPosix)
{
    // A port bound but not listening refuses connects; held, it cannot be
    // taken meanwhile by another program's listener (tests run side by side).
    const LoopbackSocket bound(LoopbackSocket::Mode::BoundOnly);
    const uint16_t closedPort = bound.Port();
    ASSERT_NE(closedPort, 0);
    const struct {
        std::string endpoint;
        int error;
    } cases[] = {
        {pxsim::TcpEndpoint(closedPort), ECONNREFUSED},
        // pxsim listens on 127.0.0.1 alone; another loopback address is refused.
        {"tcp:127.0.0.2:" + std::to_string(closedPort), ECONNREFUSED},
        {"C:\\pxsim.sock", EAFNOSUPPORT},  // no Unix-domain sockets here
    };
    for (const auto &c : cases) {
        const auto start = Clock::now();
        errno = 0;
        EXPECT_EQ(pxsim::ConnectEndpoint(Parsed(c.endpoint), kConnectWaitMs), pxsim::kNoSocket) << c.endpoint;
        EXPECT_EQ(errno, c.error) << c.endpoint;
        // A refusal is reported when it comes, not when the wait runs out;
        // the wait is long, so that a loaded machine's slowness stays well
        // inside the margin.
        EXPECT_LT(Clock::now() - start, milliseconds(kConnectWaitMs / 2)) << c.endpoint;
    }
}

TEST(WinsockSocket, ClosingKeepsTheErrorToReport)
{
    LoopbackSocket listener(LoopbackSocket::Mode::Listening);
    const pxsim::SocketHandle client = pxsim::ConnectTcp(pxsim::kLoopbackAddress, listener.Port(), 3000);
    ASSERT_NE(client, pxsim::kNoSocket);
    errno = ETIMEDOUT;
    pxsim::CloseSocket(client);
    EXPECT_EQ(errno, ETIMEDOUT);
}

}  // namespace
