// pxsim's request handling in-process: up to three clients on socket pairs
// send what the input says to a fresh Server, which reads, answers and
// flushes as one turn of its poll loop does. The socket, the poll loop and the
// state file stay out of it.
//
// Input: segments separated by the byte 0x1E. A segment's first byte names
// the client ('0', '1', '2'; 'a', 'b', 'c' to close its sending side after
// the segment, as a client that is done does; other bytes wrap around); the
// rest is sent on that client's connection. A client whose connection is
// gone or done sending is connected anew when it sends again.
//
// Checked on every turn: every line any client gets is printable ASCII
// within the protocol's line limit and one of the known replies or events; a
// command connection gets exactly one "ok" or "err" per line it sent; and
// the state the server would save loads again into the same state.
#include "device_table.h"
#include "fuzz_support.h"
#include "server.h"
#include "sim_protocol.h"

#include <array>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace pxsim {

class InProcessServerDriver {
public:
    static constexpr int kClients = 3;

    InProcessServerDriver()
        : m_server(ServerOptions{"/nonexistent/pxsim.sock", "/nonexistent/pxsim.state", std::nullopt})
    {}
    ~InProcessServerDriver()
    {
        for (Client &client : m_clients)
            CloseClient(client);
    }
    InProcessServerDriver(const InProcessServerDriver &) = delete;
    InProcessServerDriver &operator=(const InProcessServerDriver &) = delete;

    void Deliver(int slot, std::string_view bytes, bool endSending)
    {
        Client &client = m_clients[static_cast<std::size_t>(slot)];
        if (!Alive(client) || client.doneSending) Connect(client);
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = send(client.peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            FUZZ_CHECK(n > 0 || (n < 0 && errno == EINTR));
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        for (char c : bytes)
            client.newlinesSent += c == '\n' ? 1 : 0;
        if (endSending) {
            shutdown(client.peer, SHUT_WR);
            client.doneSending = true;
        }
        Turn(client);
    }

private:
    struct Client {
        uint64_t serial = 0;
        int peer = -1;
        bool doneSending = false;
        bool alwaysCommand = true;
        std::size_t newlinesSent = 0;
        std::size_t repliesReceived = 0;
        std::string received;  // what has arrived and is not a whole line yet
    };

    bool Alive(const Client &client) const
    {
        auto it = m_server.m_connections.find(client.serial);
        return client.peer >= 0 && it != m_server.m_connections.end() && !it->second.dead;
    }

    void CloseClient(Client &client)
    {
        if (client.peer >= 0) close(client.peer);
        client = Client{};
    }

    void Connect(Client &client)
    {
        CloseClient(client);
        int fds[2];
        FUZZ_CHECK(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) == 0);
        Server::Connection connection;
        connection.fd = fds[0];
        client.serial = m_server.m_nextSerial++;
        client.peer = fds[1];
        m_server.m_connections.emplace(client.serial, std::move(connection));
    }

    // One turn of Server::Run for a client that became readable.
    void Turn(Client &sender)
    {
        m_server.FireDueTimers();
        // The bytes and the end of sending take two reads, as they take two poll wake-ups.
        m_server.ReadFrom(sender.serial);
        if (sender.doneSending && Alive(sender) && !m_server.m_connections.at(sender.serial).closeWhenFlushed) {
            m_server.ReadFrom(sender.serial);
        }
        if (m_server.m_dirty || m_server.m_deferredSave) {
            CheckStateReloads();
            m_server.m_dirty = false;
            m_server.m_deferredSave.reset();
        }
        bool pending = true;
        for (int round = 0; pending && round < 1000; ++round) {
            pending = false;
            for (auto &[serial, connection] : m_server.m_connections) {
                if (connection.dead || connection.output.empty()) continue;
                m_server.Flush(connection);
                for (Client &client : m_clients) {
                    if (client.serial == serial && client.peer >= 0) Receive(client);
                }
                pending = pending || (!connection.dead && !connection.output.empty());
            }
        }
        FUZZ_CHECK(!pending);
        // Answers went straight out to the other connections open on their remote.
        for (Client &client : m_clients) {
            if (client.peer >= 0) Receive(client);
        }
        for (Client &client : m_clients) {
            if (!Alive(client)) continue;
            if (m_server.m_connections.at(client.serial).role != Server::Role::Command) client.alwaysCommand = false;
            // Each line a command connection sent has had its one reply.
            if (client.alwaysCommand) FUZZ_CHECK(client.repliesReceived == client.newlinesSent);
        }
        m_server.CloseDeadConnections();
    }

    // Takes in everything the server has sent the client so far.
    void Receive(Client &client)
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = recv(client.peer, chunk, sizeof chunk, 0);
            if (n > 0) {
                client.received.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            FUZZ_CHECK(n == 0 || errno == EAGAIN || errno == EWOULDBLOCK);
            break;
        }
        std::size_t from = 0;
        std::size_t newline;
        while ((newline = client.received.find('\n', from)) != std::string::npos) {
            CheckLine(client, std::string_view(client.received).substr(from, newline - from));
            from = newline + 1;
        }
        client.received.erase(0, from);
        FUZZ_CHECK(client.received.size() < kMaxLineLength);
    }

    static bool StartsWith(std::string_view text, std::string_view prefix)
    {
        return text.substr(0, prefix.size()) == prefix;
    }

    void CheckLine(Client &client, std::string_view line)
    {
        // What every client reads with a LineBuffer of kMaxLineLength: a longer
        // line is dropped there, and the request waiting for it never ends.
        FUZZ_CHECK(line.size() + 1 <= kMaxLineLength);
        for (char c : line)
            FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
        if (line == "ok" || StartsWith(line, "ok ") || StartsWith(line, "err ")) {
            ++client.repliesReceived;
        } else if (StartsWith(line, "data ")) {
        } else if (StartsWith(line, "in ")) {
            const auto report = ParseHexBytes(line.substr(3), kReportLength);
            FUZZ_CHECK(report && !report->empty());
        } else if (StartsWith(line, "arrive ") || StartsWith(line, "remove ")) {
            FUZZ_CHECK(ParseDevicePath(line.substr(7)));
        } else {
            FUZZ_CHECK(!"a line no client understands");
        }
    }

    void CheckStateReloads() const
    {
        const std::string saved = m_server.m_devices.Serialize();
        std::string error;
        const auto loaded = DeviceTable::Parse(saved, error);
        FUZZ_CHECK(loaded);
        FUZZ_CHECK(loaded->Serialize() == saved);
        FUZZ_CHECK(loaded->NextId() == m_server.m_devices.NextId());
    }

    Server m_server;
    std::array<Client, kClients> m_clients;
};

}  // namespace pxsim

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    pxsim::InProcessServerDriver driver;
    for (std::string_view segment : velorin::fuzz::SplitFields(velorin::fuzz::AsText(data, size))) {
        if (segment.empty()) continue;
        const auto selector = static_cast<unsigned char>(segment[0]);
        const bool endSending = selector >= 'a';
        const int slot = static_cast<unsigned char>(selector - (endSending ? 'a' : '0')) % 3;
        driver.Deliver(slot, segment.substr(1), endSending);
    }
    return 0;
}
