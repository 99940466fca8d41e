/*
 * Gives tests a blocking line client over one socket, opened in the constructor and closed in the
 * destructor. ReadLine and WaitClosed both poll up to a deadline and then receive into the shared
 * m_buffer, and ReadLine takes its lines off the front of that buffer.
 */
#include "raw_client.h"

#include "stream_socket.h"

#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// An endpoint text that does not parse gives -1, which Connected() reports as not connected; the
// problem text is dropped.
int Connect(const std::string &endpointText)
{
    std::string problem;
    auto endpoint = pxsim::ParseEndpoint(endpointText, problem);
    return endpoint ? pxsim::ConnectEndpoint(*endpoint) : -1;
}

}  // namespace

RawClient::RawClient(const std::string &endpoint) : m_fd(Connect(endpoint))
{}

RawClient::~RawClient()
{
    if (m_fd >= 0) close(m_fd);
}

bool RawClient::Send(const std::string &bytes)
{
    return pxsim::SendAll(m_fd, bytes);
}

void RawClient::ShutdownSending()
{
    shutdown(m_fd, SHUT_WR);
}

std::optional<std::string> RawClient::ReadLine(int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Searched before the time is checked, so a line already received is returned even with a
        // time-out of 0. From "a\nb\n" this returns "a" and keeps "b\n" for the next call.
        auto newline = m_buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiter{m_fd, POLLIN, 0};
        if (poll(&waiter, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool RawClient::WaitClosed(int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiter{m_fd, POLLIN, 0};
        if (poll(&waiter, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        ssize_t n = recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) return true;
        // Kept so that ReadLine can still return lines that arrived before the close.
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}
