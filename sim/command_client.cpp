/*
 * Sends command lines to a pxsim server over one connection and gathers the replies. Connect must
 * succeed first; Request is a Pipeline of one line, and Pipeline writes the whole batch before
 * ReadReply collects one reply per line. Bytes received beyond the current reply stay in m_input
 * for the next one.
 */
#include "command_client.h"

#include "stream_socket.h"

#include <cerrno>
#include <cstring>

namespace pxsim {

bool CommandClient::Connect(const Endpoint &endpoint, std::string &error)
{
    // Stored before connecting because the failure message below and those of later requests name
    // the endpoint.
    m_where = FormatEndpoint(endpoint);
    m_fd.Reset(ConnectEndpoint(endpoint));
    if (!m_fd.Valid()) {
        error =
            "no pxsim server answers on " + m_where + " (" + std::strerror(errno) + "); start one with 'pxsim serve'";
        return false;
    }
    return true;
}

bool CommandClient::Request(const std::string &line, Reply &reply, std::string &error)
{
    std::vector<Reply> replies;
    if (!Pipeline({line}, replies, error)) return false;
    // A successful Pipeline returns as many replies as lines, so front() exists here.
    reply = std::move(replies.front());
    return true;
}

bool CommandClient::Pipeline(const std::vector<std::string> &lines, std::vector<Reply> &replies, std::string &error)
{
    std::string batch;
    for (const std::string &line : lines)
        batch += line + "\n";
    if (!SendAll(m_fd.Get(), batch)) {
        error = "lost the connection to pxsim on " + m_where + " (" + std::strerror(errno) + ")";
        return false;
    }
    replies.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Reply reply;
        // On failure, replies keeps those that arrived before it.
        if (!ReadReply(reply, error)) return false;
        replies.push_back(std::move(reply));
    }
    return true;
}

bool CommandClient::ReadReply(Reply &reply, std::string &error)
{
    // The deadline covers the whole reply, not each read, and starts afresh for the next reply in
    // a batch.
    const posix_io::Deadline deadline(posix_io::SystemClock(), std::chrono::milliseconds(kReplyTimeoutMs));
    reply = Reply();
    while (true) {
        // Uses up buffered lines before waiting: one read may have brought several replies, and
        // the server might then send nothing more.
        while (auto line = m_input.Next()) {
            if (line->tooLong || !TakeReplyLine(reply, line->text)) continue;
            if (!reply.ok && reply.value.empty()) reply.value = "error";  // an "err" without a message
            return true;
        }
        const short ready = posix_io::WaitFor(m_fd.Get(), POLLIN, deadline);
        if (ready == 0) {
            error = "pxsim on " + m_where + " did not reply";
            return false;
        }
        if (ready < 0) continue;
        char chunk[65536];
        ssize_t n = posix_io::RecvRetrying(m_fd.Get(), chunk, sizeof chunk, 0);
        if (n <= 0) {
            error = "pxsim on " + m_where + " closed the connection";
            return false;
        }
        m_input.Append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace pxsim
