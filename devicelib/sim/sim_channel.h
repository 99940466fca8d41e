// One connection to pxsim, as the sim backend uses it: line-framed sends,
// reads with a time-out, and a request/reply helper for commands.
#ifndef DOVRANE_SIM_CHANNEL_H
#define DOVRANE_SIM_CHANNEL_H

#include "line_buffer.h"
#include "sim_endpoint.h"
#include "sim_protocol.h"
#include "socket_wait.h"

#include <optional>
#include <string>
#include <vector>

namespace dovrane::sim {

// How long the backend waits for pxsim to reply to a command request.
constexpr int kCommandReplyTimeoutMs = 5000;

class SimChannel {
public:
    enum class LineStatus {
        Line,
        TimedOut,
        Closed
    };

    // Connects, waiting at most connectTimeoutMs for a pxsim that does not
    // take the connection in; on failure Valid() is false and errno holds the
    // reason. Reads wait on clock.
    explicit SimChannel(const pxsim::Endpoint &endpoint, int connectTimeoutMs = kCommandReplyTimeoutMs,
                        pxsim::WaitClock &clock = pxsim::SystemWaitClock());

    bool Valid() const { return m_socket.Valid(); }
    pxsim::SocketHandle Socket() const { return m_socket.Get(); }
    pxsim::WaitClock &Clock() const { return m_clock; }
    bool Closed() const { return m_closed; }

    bool SendLine(const std::string &line);
    // The next line, waiting at most timeoutMs; Closed when pxsim closed the
    // connection or it failed.
    LineStatus ReadLine(std::string &line, int timeoutMs);
    // One command request: the "data" lines and whether it ended with "ok".
    // nullopt when there was no reply in time.
    using Reply = pxsim::Reply;
    std::optional<Reply> Request(const std::string &line, int timeoutMs = kCommandReplyTimeoutMs);
    // Takes in what has arrived without waiting; false once the peer closed.
    bool ReceivePending();
    // Drops every line received so far and the start of one still arriving.
    void DiscardReceived();
    // The next complete line already received, if any.
    std::optional<std::string> TakeLine();

private:
    bool ReceiveOnce(const pxsim::WaitDeadline &deadline);
    // Takes one chunk of what arrived; false once the peer closed or failed.
    bool ReceiveChunk();

    pxsim::OwnedSocket m_socket;
    pxsim::WaitClock &m_clock;
    bool m_closed = false;
    pxsim::LineBuffer m_input{pxsim::kMaxLineLength};
};

}  // namespace dovrane::sim

#endif
