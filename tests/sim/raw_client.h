// A bare socket client for tests that speak pxsim's protocol by hand,
// including malformed messages.
#ifndef VELORIN_TESTS_SIM_RAW_CLIENT_H
#define VELORIN_TESTS_SIM_RAW_CLIENT_H

#include <optional>
#include <string>

class RawClient {
public:
    // Connects to a socket path or tcp:127.0.0.1:PORT.
    explicit RawClient(const std::string &endpoint);
    ~RawClient();
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool Connected() const { return m_fd >= 0; }
    bool Send(const std::string &bytes);
    // Closes the sending side only; replies can still be read.
    void ShutdownSending();
    // The next line without '\n'; nullopt on time-out or when the server closed.
    std::optional<std::string> ReadLine(int timeoutMs = 2000);
    // True when the server closed the connection within the time.
    bool WaitClosed(int timeoutMs = 2000);

private:
    int m_fd = -1;
    std::string m_buffer;
};

#endif
