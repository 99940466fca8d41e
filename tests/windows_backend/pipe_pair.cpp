#include "pipe_pair.h"

#include <atomic>
#include <string>

namespace {
std::atomic<unsigned> g_pipeCount{0};
constexpr DWORD kPipeBufferBytes = 4096;
}  // namespace

PipePair::PipePair()
{
    const std::string name =
        "\\\\.\\pipe\\velorin-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(g_pipeCount++);
    m_server = dovrane::windows::UniqueHandle(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX,
                                                               PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                                               kPipeBufferBytes, kPipeBufferBytes, 0, nullptr));
    if (!m_server) return;
    m_client = dovrane::windows::UniqueHandle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                          OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    // Read by whole messages, as a HID interface is by whole reports: a
    // buffer shorter than the message takes none of it (ERROR_MORE_DATA),
    // as Windows refuses a buffer shorter than the device's report.
    DWORD readMode = PIPE_READMODE_MESSAGE;
    if (m_client && !SetNamedPipeHandleState(m_client.Get(), &readMode, nullptr, nullptr)) m_client.Reset();
}

bool PipePair::Send(const std::vector<uint8_t> &message)
{
    DWORD written = 0;
    return WriteFile(m_server.Get(), message.data(), static_cast<DWORD>(message.size()), &written, nullptr) &&
           written == message.size();
}
