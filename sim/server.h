// pxsim's server: one poll() loop on a Unix-domain socket (and, when asked,
// a loopback TCP port) that serves any number of clients at once, with
// timers for late answers.
#ifndef PXSIM_SERVER_H
#define PXSIM_SERVER_H

#include "device_table.h"
#include "line_buffer.h"
#include "posix_io.h"
#include "sim_protocol.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pxsim {

struct ServerOptions {
    std::string socketPath;
    std::string statePath;
    // Also listen on this TCP port of 127.0.0.1 (0: a free one the system picks).
    std::optional<uint16_t> tcpPort;
};

class Server {
public:
    // How long a block stored through a device channel may wait to be saved.
    static constexpr std::chrono::milliseconds kDeferredSaveDelay{200};
    // Most clients connected at once; later ones are closed at once.
    static constexpr std::size_t kMaxConnections = 1024;
    // A client that lets more than this much output pile up is dropped.
    static constexpr std::size_t kMaxPendingOutput = 4 * 1024 * 1024;

    // The loop's time and waits come from clock (tests count them).
    explicit Server(ServerOptions options, posix_io::Clock &clock = posix_io::SystemClock());
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Loads the state file and takes the socket (and the TCP port). Fails
    // when another server answers on it, when the path is something other
    // than a socket, when the port is taken, or when the state file cannot be
    // read; a stale socket file is removed.
    bool Start(std::string &error);

    // The TCP port listened on after Start; 0 when there is none.
    uint16_t TcpPort() const { return m_tcpPort; }

    // Serves until SIGTERM or SIGINT, then closes every client, saves the
    // state and removes the socket file.
    void Run();

private:
    // Serves connections in-process, without the socket and the poll loop
    // (the fuzz target of the request handling).
    friend class InProcessServerDriver;

    enum class Role {
        Command,
        Device,
        Subscriber
    };
    struct Connection {
        int fd = -1;
        Role role = Role::Command;
        uint32_t deviceId = 0;
        LineBuffer input{kMaxLineLength};
        std::string output;
        bool dead = false;  // close at the end of this loop turn
        bool closeWhenFlushed = false;
    };
    struct PendingAnswer {
        uint64_t connection;
        uint32_t deviceId;
        std::vector<uint8_t> report;
    };
    using Clock = posix_io::Clock;

    bool TakeSocket(std::string &error);
    bool TakeTcpPort(std::string &error);
    void AcceptClients(int listenFd);
    void ReadFrom(uint64_t serial);
    void HandleLine(uint64_t serial, const std::string &line);
    std::string HandleCommand(uint64_t serial, const std::vector<std::string_view> &words);
    void HandleOutputReport(uint64_t serial, const std::vector<std::string_view> &words);
    void FireDueTimers();
    void Flush(Connection &connection);
    void Send(uint64_t serial, const std::string &text);
    void Broadcast(const std::string &text);
    // An input report goes to every connection that has the device open, as
    // the kernel hands it to every open handle of the remote; the one whose
    // request it answers gets it last.
    void SendInputReport(uint32_t deviceId, const std::vector<uint8_t> &report, uint64_t askedBy);
    void UnplugDevice(uint32_t id);
    void SaveIfDirty();
    void CloseDeadConnections();
    int PollTimeoutMs() const;

    ServerOptions m_options;
    posix_io::Clock &m_clock;
    DeviceTable m_devices;
    int m_listenFd = -1;
    int m_tcpListenFd = -1;
    uint16_t m_tcpPort = 0;
    bool m_ownsSocketFile = false;
    bool m_dirty = false;  // save before the next reply goes out
    // A block stored through a device channel is saved a moment later, so a
    // run of stores costs one write, not one per store.
    std::optional<Clock::TimePoint> m_deferredSave;
    // Out of descriptors: accepting pauses a moment instead of spinning.
    std::optional<Clock::TimePoint> m_acceptPausedUntil;
    uint64_t m_nextSerial = 1;
    std::map<uint64_t, Connection> m_connections;
    std::multimap<Clock::TimePoint, PendingAnswer> m_timers;
};

}  // namespace pxsim

#endif
