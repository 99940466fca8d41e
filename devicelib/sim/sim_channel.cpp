/*
 * Exchanges newline-terminated text lines with a pxsim endpoint over one socket. Received bytes
 * collect in m_input, from which ReadLine takes whole lines, and Request sends a line and feeds
 * what comes back to TakeReplyLine until the reply is complete. Once m_closed is set, nothing more
 * is sent or received.
 */
#include "sim_channel.h"

#include <cerrno>

namespace dovrane::sim {

SimChannel::SimChannel(const pxsim::Endpoint &endpoint, int connectTimeoutMs, pxsim::WaitClock &clock)
    : m_socket(pxsim::ConnectEndpoint(endpoint, connectTimeoutMs)), m_clock(clock)
{}

bool SimChannel::SendLine(const std::string &line)
{
    if (!m_socket.Valid() || m_closed) {
        errno = ENODEV;
        return false;
    }
    if (!pxsim::SendAll(m_socket.Get(), line + "\n")) {
        // Part of the line may already be out, so another one could run into it.
        m_closed = true;
        return false;
    }
    return true;
}

// Over-long lines are dropped and the search goes on; nullopt means no complete line is buffered.
std::optional<std::string> SimChannel::TakeLine()
{
    while (auto line = m_input.Next()) {
        if (!line->tooLong) return std::move(line->text);
    }
    return std::nullopt;
}

SimChannel::LineStatus SimChannel::ReadLine(std::string &line, int timeoutMs)
{
    const pxsim::WaitDeadline deadline(m_clock, std::chrono::milliseconds(timeoutMs));
    while (true) {
        // Buffered lines come first, so those that arrived before a hang-up, or with a time-out of
        // 0, are still returned.
        if (auto next = TakeLine()) {
            line = std::move(*next);
            return LineStatus::Line;
        }
        if (m_closed || !m_socket.Valid()) return LineStatus::Closed;
        if (deadline.Passed()) return LineStatus::TimedOut;
        ReceiveOnce(deadline);
    }
}

bool SimChannel::ReceiveOnce(const pxsim::WaitDeadline &deadline)
{
    if (pxsim::WaitReadable(m_socket.Get(), deadline) <= 0) return false;  // time-out: the caller's loop ends
    return ReceiveChunk();
}

bool SimChannel::ReceiveChunk()
{
    char chunk[8192];
    const long n = pxsim::ReceiveArrived(m_socket.Get(), chunk, sizeof chunk);
    if (n > 0) {
        m_input.Append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    // 0 is the peer's end of stream; EAGAIN only means nothing has arrived yet.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) m_closed = true;
    return false;
}

bool SimChannel::ReceivePending()
{
    while (m_socket.Valid() && !m_closed && ReceiveChunk()) {
    }
    return !m_closed;
}

void SimChannel::DiscardReceived()
{
    m_input.DiscardAll();
}

std::optional<SimChannel::Reply> SimChannel::Request(const std::string &request, int timeoutMs)
{
    if (!SendLine(request)) return std::nullopt;
    // One deadline spans the whole reply: of 1000 ms, a first line taking 300 leaves 700.
    const pxsim::WaitDeadline deadline(m_clock, std::chrono::milliseconds(timeoutMs));
    Reply reply;
    while (true) {
        std::string line;
        if (ReadLine(line, deadline.RemainingMs()) != LineStatus::Line) return std::nullopt;
        if (pxsim::TakeReplyLine(reply, line)) return reply;
    }
}

}  // namespace dovrane::sim
