#include "server.h"

#include "posix_io.h"
#include "sim_endpoint.h"
#include "sim_protocol.h"
#include "state_file.h"
#include "unix_socket.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace pxsim {

namespace {

// Self-pipe: the signal handler only writes a byte; the loop sees it in poll().
int g_signalPipe[2] = {-1, -1};

extern "C" void OnStopSignal(int)
{
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool InstallStopSignals()
{
    if (g_signalPipe[0] < 0) {
        if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return true;
}

std::string Error(const std::string &message)
{
    return "err " + message + "\n";
}

// Where the loop's poll list keeps what: the stop signal, the two listeners,
// then one entry per connection.
constexpr std::size_t kSignalEntry = 0;
constexpr std::size_t kSocketListenerEntry = 1;
constexpr std::size_t kTcpListenerEntry = 2;
constexpr std::size_t kFirstConnectionEntry = 3;

}  // namespace

Server::Server(ServerOptions options, posix_io::Clock &clock) : m_options(std::move(options)), m_clock(clock)
{}

Server::~Server()
{
    for (auto &[serial, connection] : m_connections)
        close(connection.fd);
    if (m_listenFd >= 0) close(m_listenFd);
    if (m_tcpListenFd >= 0) close(m_tcpListenFd);
    if (m_ownsSocketFile) unlink(m_options.socketPath.c_str());
}

bool Server::Start(std::string &error)
{
    if (m_options.socketPath.size() > MaxSocketPathLength()) {
        error =
            "socket path is longer than " + std::to_string(MaxSocketPathLength()) + " bytes: " + m_options.socketPath;
        return false;
    }
    std::string content;
    std::string readError;
    switch (ReadWholeFile(m_options.statePath, content, readError)) {
    case ReadStatus::Missing:
        break;
    case ReadStatus::Failed:
        error = "cannot read the state file " + readError;
        return false;
    case ReadStatus::Ok: {
        std::string parseError;
        auto table = DeviceTable::Parse(content, parseError);
        if (!table) {
            // Refuse rather than overwrite what the remotes stored.
            error = "the state file " + m_options.statePath + " is damaged (" + parseError +
                    "); move it away to start afresh";
            return false;
        }
        m_devices = std::move(*table);
        break;
    }
    }
    if (!InstallStopSignals()) {
        error = std::string("cannot set up signal handling: ") + std::strerror(errno);
        return false;
    }
    if (!TakeSocket(error)) return false;
    if (m_options.tcpPort && !TakeTcpPort(error)) return false;
    // Written once now (after the socket is ours, so a second server never
    // touches the first one's file), so that a state file that cannot be
    // written stops the start instead of losing every stored block later.
    std::string writeError;
    if (!ReplaceFileAtomically(m_options.statePath, m_devices.Serialize(), writeError)) {
        error = "cannot write the state file " + writeError;
        return false;
    }
    return true;
}

bool Server::TakeSocket(std::string &error)
{
    const std::string &path = m_options.socketPath;
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            error = path + " exists and is not a socket; not touching it";
            return false;
        }
        int probe = ConnectUnixSocket(path);
        if (probe >= 0) {
            close(probe);
            error = "another pxsim already serves " + path;
            return false;
        }
        if (errno != ECONNREFUSED) {
            error = "cannot check the socket " + path + ": " + std::strerror(errno);
            return false;
        }
        unlink(path.c_str());  // stale: its server is gone
    }
    m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0) {
        error = std::string("cannot create a socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(m_listenFd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    m_ownsSocketFile = true;
    if (listen(m_listenFd, 64) != 0) {
        error = "cannot listen on " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool Server::TakeTcpPort(std::string &error)
{
    const std::string where = TcpEndpoint(*m_options.tcpPort);
    m_tcpListenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_tcpListenFd < 0) {
        error = std::string("cannot create a TCP socket: ") + std::strerror(errno);
        return false;
    }
    // A restarted server takes its port back while the last one's closed
    // connections linger; a port another server listens on stays refused.
    const int on = 1;
    setsockopt(m_tcpListenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Loopback only: a TCP port, unlike the socket file, is open to every
    // local user, and nothing beyond this machine may reach the remotes.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kLoopbackAddress);
    address.sin_port = htons(*m_options.tcpPort);
    if (bind(m_tcpListenFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        listen(m_tcpListenFd, 64) != 0) {
        error = "cannot listen on " + where + ": " + std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof address;
    if (getsockname(m_tcpListenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        error = "cannot learn the port of " + where + ": " + std::strerror(errno);
        return false;
    }
    m_tcpPort = ntohs(address.sin_port);
    return true;
}

void Server::Run()
{
    std::vector<pollfd> fds;
    std::vector<uint64_t> serials;
    bool stopping = false;
    while (!stopping) {
        fds.clear();
        serials.clear();
        fds.push_back({g_signalPipe[0], POLLIN, 0});
        if (m_acceptPausedUntil && *m_acceptPausedUntil <= m_clock.Now()) m_acceptPausedUntil.reset();
        const short acceptEvents = m_acceptPausedUntil ? 0 : POLLIN;
        fds.push_back({m_listenFd, acceptEvents, 0});
        fds.push_back({m_tcpListenFd, acceptEvents, 0});  // -1 (passed over) without a TCP port
        for (auto &[serial, connection] : m_connections) {
            // A client that closed its side is not read again (EOF stays readable).
            short events = connection.closeWhenFlushed ? 0 : POLLIN;
            if (!connection.output.empty()) events |= POLLOUT;
            fds.push_back({connection.fd, events, 0});
            serials.push_back(serial);
        }
        int ready = m_clock.Poll(fds.data(), fds.size(), PollTimeoutMs());
        if (ready < 0 && errno != EINTR) {
            std::perror("pxsim: poll");
            break;
        }
        if (ready > 0 && (fds[kSignalEntry].revents & POLLIN)) stopping = true;
        FireDueTimers();
        if (ready > 0) {
            if (fds[kSocketListenerEntry].revents & POLLIN) AcceptClients(m_listenFd);
            if (fds[kTcpListenerEntry].revents & POLLIN) AcceptClients(m_tcpListenFd);
            for (std::size_t i = 0; i < serials.size(); ++i) {
                short revents = fds[i + kFirstConnectionEntry].revents;
                auto it = m_connections.find(serials[i]);
                if (it == m_connections.end() || it->second.dead) continue;
                if (revents & (POLLIN | POLLHUP | POLLERR)) ReadFrom(serials[i]);
            }
        }
        // Saved before any reply goes out: a client that got "ok" finds the change on disk.
        SaveIfDirty();
        for (auto &[serial, connection] : m_connections) {
            if (!connection.dead && !connection.output.empty()) Flush(connection);
        }
        CloseDeadConnections();
    }
    for (auto &[serial, connection] : m_connections)
        close(connection.fd);
    m_connections.clear();
    m_dirty = true;
    SaveIfDirty();
    close(m_listenFd);
    m_listenFd = -1;
    if (m_tcpListenFd >= 0) close(m_tcpListenFd);
    m_tcpListenFd = -1;
    if (m_ownsSocketFile) unlink(m_options.socketPath.c_str());
    m_ownsSocketFile = false;
}

int Server::PollTimeoutMs() const
{
    std::optional<Clock::TimePoint> due = m_deferredSave;
    if (m_acceptPausedUntil && (!due || *m_acceptPausedUntil < *due)) due = m_acceptPausedUntil;
    if (!m_timers.empty() && (!due || m_timers.begin()->first < *due)) due = m_timers.begin()->first;
    if (!due) return -1;
    auto wait = *due - m_clock.Now();
    if (wait <= Clock::TimePoint::duration::zero()) return 0;
    // Round up, so the loop never wakes just before the answer is due.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

void Server::AcceptClients(int listenFd)
{
    while (true) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                m_acceptPausedUntil = m_clock.Now() + std::chrono::milliseconds(100);
            }
            return;  // EAGAIN: all taken
        }
        if (m_connections.size() >= kMaxConnections) {
            const char busy[] = "err too many clients\n";
            [[maybe_unused]] ssize_t ignored = send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
            close(fd);
            continue;
        }
        if (listenFd == m_tcpListenFd) {
            // Answers go out as soon as they are made, not held back for more.
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
        Connection connection;
        connection.fd = fd;
        m_connections.emplace(m_nextSerial++, std::move(connection));
    }
}

void Server::ReadFrom(uint64_t serial)
{
    char chunk[65536];
    Connection &connection = m_connections.at(serial);
    ssize_t n = posix_io::RecvRetrying(connection.fd, chunk, sizeof chunk, 0);
    if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) connection.dead = true;
        return;
    }
    if (n == 0) {
        // The client is done sending; answer what it sent, then close.
        connection.closeWhenFlushed = true;
    } else {
        connection.input.Append(chunk, static_cast<std::size_t>(n));
    }
    while (true) {
        auto it = m_connections.find(serial);
        if (it == m_connections.end() || it->second.dead) return;
        auto line = it->second.input.Next();
        if (!line) break;
        if (line->tooLong) {
            Send(serial, Error("line too long (limit " + std::to_string(kMaxLineLength) + " bytes)"));
            continue;
        }
        HandleLine(serial, line->text);
    }
    Connection &after = m_connections.at(serial);
    if (after.closeWhenFlushed && after.output.empty()) after.dead = true;
}

void Server::HandleLine(uint64_t serial, const std::string &rawLine)
{
    std::string_view line = rawLine;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
            Send(serial, Error("message holds a character that is not printable ASCII"));
            return;
        }
    }
    auto words = SplitWords(line);
    for (std::string_view word : words) {
        if (word.empty()) {
            Send(serial, Error("malformed message (words are separated by one space)"));
            return;
        }
    }
    Connection &connection = m_connections.at(serial);
    switch (connection.role) {
    case Role::Device:
        HandleOutputReport(serial, words);
        return;
    case Role::Subscriber:
        Send(serial, Error("this connection only receives device events"));
        return;
    case Role::Command:
        Send(serial, HandleCommand(serial, words));
        return;
    }
}

void Server::HandleOutputReport(uint64_t serial, const std::vector<std::string_view> &words)
{
    if (words.size() < 2 || words[0] != "out") {
        Send(serial, Error("a device channel takes: out <hex bytes>"));
        return;
    }
    std::string_view hex(words[1].data(), static_cast<std::size_t>(words.back().end() - words[1].begin()));
    auto report = ParseHexBytes(hex, 64);
    if (!report || report->empty()) {
        Send(serial, Error("an output report is 1 to 64 hex bytes"));
        return;
    }
    uint32_t deviceId = m_connections.at(serial).deviceId;
    VirtualDevice *device = m_devices.Find(deviceId);
    if (!device) return;  // its connections close in this turn
    RequestOutcome outcome = device->Receive(report->data(), report->size());
    if (outcome.blockChanged && !m_deferredSave) m_deferredSave = m_clock.Now() + kDeferredSaveDelay;
    if (outcome.unplug) {
        m_devices.Unplug(deviceId);
        UnplugDevice(deviceId);
        return;
    }
    if (!outcome.answer) return;
    if (outcome.delayMs > 0) {
        m_timers.emplace(m_clock.Now() + std::chrono::milliseconds(outcome.delayMs),
                         PendingAnswer{serial, deviceId, std::move(*outcome.answer)});
        return;
    }
    SendInputReport(deviceId, *outcome.answer, serial);
}

void Server::FireDueTimers()
{
    auto now = m_clock.Now();
    while (!m_timers.empty() && m_timers.begin()->first <= now) {
        PendingAnswer pending = std::move(m_timers.begin()->second);
        m_timers.erase(m_timers.begin());
        // The answer is lost when the device went away, and reaches only the
        // connections open on it when it comes.
        if (m_devices.Find(pending.deviceId) == nullptr) continue;
        SendInputReport(pending.deviceId, pending.report, pending.connection);
    }
}

void Server::SendInputReport(uint32_t deviceId, const std::vector<uint8_t> &report, uint64_t askedBy)
{
    const std::string line = "in " + HexBytes(report, true) + "\n";
    // The others' copies are on their way before the asker's: once the asker
    // has its answer (and another program may take its turn), no copy of it
    // is still to come anywhere, as with the kernel, which queues a report
    // for every handle at once.
    // A connection that does not read gets no backlog: once its socket is
    // full the report is lost to it, as the kernel drops reports for a handle
    // whose queue is full (so none comes long after its time).
    for (auto &[serial, connection] : m_connections) {
        if (serial == askedBy || connection.role != Role::Device || connection.deviceId != deviceId) continue;
        if (connection.dead) continue;
        Flush(connection);
        if (connection.dead || !connection.output.empty()) continue;
        Send(serial, line);
        Flush(connection);
        // Nothing of it went out: dropped, not kept for later. (A line begun
        // is finished, and the client skips it if it dropped its start.)
        if (connection.output.size() == line.size()) connection.output.clear();
    }
    Send(askedBy, line);
}

void Server::Send(uint64_t serial, const std::string &text)
{
    auto it = m_connections.find(serial);
    if (it == m_connections.end() || it->second.dead) return;
    Connection &connection = it->second;
    connection.output += text;
    if (connection.output.size() > kMaxPendingOutput) connection.dead = true;
}

void Server::Broadcast(const std::string &text)
{
    for (auto &[serial, connection] : m_connections) {
        if (connection.role == Role::Subscriber) Send(serial, text);
    }
}

void Server::UnplugDevice(uint32_t id)
{
    // The device is gone: its open channels break, as a pulled USB plug breaks them.
    for (auto &[serial, connection] : m_connections) {
        if (connection.role == Role::Device && connection.deviceId == id) connection.dead = true;
    }
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        it = it->second.deviceId == id ? m_timers.erase(it) : std::next(it);
    }
    m_dirty = true;
    Broadcast("remove " + DevicePath(id) + "\n");
}

void Server::Flush(Connection &connection)
{
    while (!connection.output.empty()) {
        ssize_t n =
            posix_io::SendRetrying(connection.fd, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (n > 0) {
            connection.output.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            connection.dead = true;
            return;
        }
    }
    if (connection.closeWhenFlushed) connection.dead = true;
}

void Server::CloseDeadConnections()
{
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if (it->second.dead) {
            close(it->second.fd);
            it = m_connections.erase(it);
        } else {
            ++it;
        }
    }
}

void Server::SaveIfDirty()
{
    if (m_deferredSave && *m_deferredSave <= m_clock.Now()) m_dirty = true;
    if (!m_dirty) return;
    m_dirty = false;
    m_deferredSave.reset();
    std::string error;
    if (!ReplaceFileAtomically(m_options.statePath, m_devices.Serialize(), error)) {
        std::fprintf(stderr, "pxsim: cannot save the state: %s\n", error.c_str());
    }
}

}  // namespace pxsim
