/*
 * Carries reports between the program and one simulated device as text lines over a pxsim
 * connection. Opening binds the connection to the device id with an "open" request; after that,
 * output reports leave as "out" lines in hex and input reports are parsed out of "in" lines. A
 * transfer takes the lock first, then discards stale input, sends its request and reads the
 * answer, all on the same channel.
 */
#include "sim_device.h"

#include <algorithm>
#include <cerrno>

namespace dovrane::sim {

namespace {
constexpr std::string_view kInputPrefix = "in ";
}

std::unique_ptr<SimDevice> SimDevice::Open(const pxsim::Endpoint &endpoint, uint32_t id, pxsim::WaitClock &clock)
{
    auto channel = std::make_unique<SimChannel>(endpoint, kCommandReplyTimeoutMs, clock);
    if (!channel->Valid()) return nullptr;  // errno from connect
    auto reply = channel->Request("open " + std::to_string(id));
    if (!reply || !reply->ok) {
        // A refusal and a missing reply both end here, so callers see the same errno for either.
        errno = ENODEV;
        return nullptr;
    }
    return std::unique_ptr<SimDevice>(new SimDevice(std::move(channel), SimTransferLock(endpoint, id, clock)));
}

void SimDevice::DiscardQueuedInput()
{
    // Pulling in what the socket holds comes first; otherwise reports still waiting there would
    // survive the discard and be read as the next answer.
    m_channel->ReceivePending();
    m_channel->DiscardReceived();
}

bool SimDevice::SendOutputReport(const uint8_t *report, std::size_t length)
{
    if (report == nullptr || length == 0 || length > kMaxReportLength) {
        errno = EINVAL;
        return false;
    }
    return m_channel->SendLine("out " + pxsim::HexBytes(report, length, true));
}

ReadOutcome SimDevice::ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs)
{
    // One deadline covers the whole loop, so skipped lines use up the wait instead of restarting
    // it.
    const pxsim::WaitDeadline deadline(m_channel->Clock(), std::chrono::milliseconds(timeoutMs));
    while (true) {
        std::string line;
        switch (m_channel->ReadLine(line, deadline.RemainingMs())) {
        case SimChannel::LineStatus::TimedOut:
            return {ReadResult::TimedOut, 0};
        case SimChannel::LineStatus::Closed:
            return {ReadResult::Failed, 0};  // unplugged, or pxsim went away
        case SimChannel::LineStatus::Line:
            break;
        }
        if (line.rfind(kInputPrefix, 0) != 0) continue;  // not a report
        auto report = pxsim::ParseHexBytes(std::string_view(line).substr(kInputPrefix.size()), kMaxReportLength);
        if (!report || report->empty()) continue;
        // A short report leaves the rest of the buffer zero, as the bytes
        // were never delivered.
        std::size_t count = std::min(report->size(), length);
        // With a 64-byte buffer, an 8-byte report copies 8 bytes, zeroes 56 and returns 8; a
        // report longer than the buffer is cut to length.
        std::copy_n(report->begin(), count, buffer);
        std::fill(buffer + count, buffer + length, 0);
        return {ReadResult::Completed, count};
    }
}

}  // namespace dovrane::sim
