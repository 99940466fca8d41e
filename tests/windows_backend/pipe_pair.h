// Two ends of a local message pipe: the client end opened for overlapped I/O
// as a HID interface is, the server end written by the test in the remote's
// place. A message is one report.
#ifndef VELORIN_TESTS_WINDOWS_PIPE_PAIR_H
#define VELORIN_TESTS_WINDOWS_PIPE_PAIR_H

#include "unique_handle.h"

#include <cstdint>
#include <vector>

class PipePair {
public:
    PipePair();
    bool Ready() const { return m_server && m_client; }
    // The client end, handed over once (to the device under test).
    dovrane::windows::UniqueHandle TakeClient() { return std::move(m_client); }
    // Sends one message to the client end.
    bool Send(const std::vector<uint8_t> &message);
    // Closes the server end: the client's reads fail from now on.
    void CloseServer() { m_server.Reset(); }

private:
    dovrane::windows::UniqueHandle m_server;
    dovrane::windows::UniqueHandle m_client;
};

#endif
