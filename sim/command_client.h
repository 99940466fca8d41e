// A client of pxsim's command requests: the command line, tests and
// benchmarks use it to plug devices, set keys and faults and read logs.
#ifndef PXSIM_COMMAND_CLIENT_H
#define PXSIM_COMMAND_CLIENT_H

#include "line_buffer.h"
#include "posix_io.h"
#include "sim_endpoint.h"
#include "sim_protocol.h"

#include <string>
#include <vector>

namespace pxsim {

class CommandClient {
public:
    // How long a reply may take before the client gives up.
    static constexpr int kReplyTimeoutMs = 10000;

    CommandClient() = default;

    // Connects; on failure error explains it in a user's words.
    bool Connect(const Endpoint &endpoint, std::string &error);

    // Sends one request and waits for its reply. false when the server
    // could not be reached or did not reply (error says why).
    bool Request(const std::string &line, Reply &reply, std::string &error);

    // Sends several requests at once and collects their replies in order.
    bool Pipeline(const std::vector<std::string> &lines, std::vector<Reply> &replies, std::string &error);

private:
    bool ReadReply(Reply &reply, std::string &error);

    posix_io::UniqueFd m_fd;
    std::string m_where;  // the endpoint, for messages
    LineBuffer m_input{kMaxLineLength};
};

}  // namespace pxsim

#endif
