#include "sim_channel.h"

#include "unix_socket.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dovrane::sim {

namespace {
using Clock = std::chrono::steady_clock;
}

SimChannel::SimChannel(const std::string &socketPath, int connectTimeoutMs)
    : m_fd(pxsim::ConnectUnixSocket(socketPath, connectTimeoutMs)) {}

SimChannel::~SimChannel() {
    if (m_fd >= 0) {
        int saved = errno;
        close(m_fd);
        errno = saved;
    }
}

bool SimChannel::SendLine(const std::string &line) {
    if (m_fd < 0 || m_closed) {
        errno = ENODEV;
        return false;
    }
    if (!pxsim::SendAll(m_fd, line + "\n")) {
        m_closed = true;
        return false;
    }
    return true;
}

std::optional<std::string> SimChannel::TakeLine() {
    while (auto line = m_input.Next()) {
        if (!line->tooLong) return std::move(line->text);
    }
    return std::nullopt;
}

SimChannel::LineStatus SimChannel::ReadLine(std::string &line, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        if (auto next = TakeLine()) {
            line = std::move(*next);
            return LineStatus::Line;
        }
        if (m_closed || m_fd < 0) return LineStatus::Closed;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return LineStatus::TimedOut;
        ReceiveOnce(static_cast<int>(left));
    }
}

bool SimChannel::ReceiveOnce(int timeoutMs) {
    pollfd waiter{m_fd, POLLIN, 0};
    int ready = poll(&waiter, 1, timeoutMs);
    if (ready <= 0) return false;  // time-out, or EINTR: the caller's loop retries
    char chunk[8192];
    ssize_t n = recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
        m_input.Append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) m_closed = true;
    return false;
}

bool SimChannel::ReceivePending() {
    while (m_fd >= 0 && !m_closed) {
        char chunk[8192];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            m_input.Append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) m_closed = true;
            break;
        }
    }
    return !m_closed;
}

void SimChannel::DiscardReceived() {
    m_input.DiscardAll();
}

std::optional<SimChannel::Reply> SimChannel::Request(const std::string &request, int timeoutMs) {
    if (!SendLine(request)) return std::nullopt;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Reply reply;
    while (true) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        std::string line;
        if (ReadLine(line, static_cast<int>(std::max<long long>(left, 0))) != LineStatus::Line) return std::nullopt;
        if (pxsim::TakeReplyLine(reply, line)) return reply;
    }
}

}  // namespace dovrane::sim
