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

// A TCP listener on a free port of 127.0.0.1.
class LoopbackListener {
public:
    LoopbackListener()
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && listen(m_socket, 4) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~LoopbackListener()
    {
        Close();
        WSACleanup();
    }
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

pxsim::Endpoint Parsed(const std::string &text)
{
    std::string problem;
    return pxsim::ParseEndpoint(text, problem).value();
}

TEST(WinsockSocket, ConnectsAndSendsEveryByteInOrder)
{
    LoopbackListener listener;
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

    // The peer is gone: a send fails (at once, or at the latest the one
    // after, once the peer's reset has come back).
    closesocket(server);
    std::this_thread::sleep_for(milliseconds(100));
    errno = 0;
    bool sent = pxsim::SendAll(client, "out 00\n");
    if (sent) {
        std::this_thread::sleep_for(milliseconds(100));
        sent = pxsim::SendAll(client, "out 00\n");
    }
    EXPECT_FALSE(sent);
    EXPECT_EQ(errno, EPIPE);
    pxsim::CloseSocket(client);
}

TEST(WinsockSocket, FailsWithTheErrnoValuesOfPosix)
{
    LoopbackListener listener;
    const uint16_t closedPort = listener.Port();
    ASSERT_NE(closedPort, 0);
    listener.Close();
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
        EXPECT_EQ(pxsim::ConnectEndpoint(Parsed(c.endpoint), 3000), pxsim::kNoSocket) << c.endpoint;
        EXPECT_EQ(errno, c.error) << c.endpoint;
        // A refusal is reported when it comes, not when the wait runs out.
        EXPECT_LT(Clock::now() - start, milliseconds(2500)) << c.endpoint;
    }
}

TEST(WinsockSocket, ClosingKeepsTheErrorToReport)
{
    LoopbackListener listener;
    const pxsim::SocketHandle client = pxsim::ConnectTcp(pxsim::kLoopbackAddress, listener.Port(), 3000);
    ASSERT_NE(client, pxsim::kNoSocket);
    errno = ETIMEDOUT;
    pxsim::CloseSocket(client);
    EXPECT_EQ(errno, ETIMEDOUT);
}

}  // namespace
