#include "hidraw_device.h"

#include "hidraw_ioctl.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace dovrane::hidraw {

namespace {

// hidraw keeps at most 64 reports queued; a bound keeps a chattering device
// from holding the caller in the discard loop.
constexpr int kMaxDiscardedReports = 256;
// Large enough for any HID report (HID_MAX_BUFFER_SIZE); the rest of a longer
// one would be dropped by the kernel anyway.
constexpr std::size_t kScratchBytes = 16384;
// How long a write may wait for room when the descriptor is full.
constexpr int kWriteRoomWaitMs = 3000;
constexpr uint8_t kUnnumberedReportId = 0;

using Clock = std::chrono::steady_clock;

// Rounded up, so that a wait never ends before its deadline.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

HidrawDevice::HidrawDevice(int fd) : m_fd(fd) {}

HidrawDevice::~HidrawDevice() {
    if (m_fd >= 0) ::close(m_fd);
}

void HidrawDevice::DiscardQueuedInput() {
    uint8_t scratch[kScratchBytes];
    for (int i = 0; i < kMaxDiscardedReports; ++i) {
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (pfd.revents & POLLIN) == 0) return;
        const ssize_t n = ::read(m_fd, scratch, sizeof scratch);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nothing left, or the device is gone (the next read tells)
    }
}

bool HidrawDevice::SendOutputReport(const uint8_t *report, std::size_t length) {
    if (report == nullptr || length == 0) return false;
    // HIDIOCSOUTPUT and write() take the same road in the kernel: through the
    // interrupt OUT endpoint when the interface has one, else as a class
    // Set_Report request on the control pipe. hidraw offers no way to force
    // the control pipe, so a remote with an OUT endpoint gets its requests there.
    int result;
    do {
        result = ::ioctl(m_fd, HIDIOCSOUTPUT(length), report);
    } while (result < 0 && errno == EINTR);
    if (result >= 0) return true;
    // Kernels before 5.11 know no HIDIOCSOUTPUT; a descriptor that is no
    // hidraw node at all answers ENOTTY as well.
    if (errno != ENOTTY && errno != EINVAL) return false;
    return WriteWholeReport(report, length);
}

bool HidrawDevice::WriteWholeReport(const uint8_t *report, std::size_t length) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kWriteRoomWaitMs);
    for (;;) {
        const ssize_t n = ::write(m_fd, report, length);
        if (n >= 0) return static_cast<std::size_t>(n) == length;  // a report goes out whole or not at all
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd pfd{m_fd, POLLOUT, 0};
        const int wait = RemainingMs(deadline);
        if (wait == 0 || ::poll(&pfd, 1, wait) <= 0 || (pfd.revents & (POLLERR | POLLHUP))) return false;
    }
}

ReadOutcome HidrawDevice::ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) {
    if (buffer == nullptr || length < 2) return {ReadResult::Failed, 0};
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, RemainingMs(deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return {ReadResult::Failed, 0};
        }
        if (ready == 0) {
            if (RemainingMs(deadline) == 0) return {ReadResult::TimedOut, 0};
            continue;
        }
        // An unplugged remote shows as POLLHUP/POLLERR; end the wait at once.
        if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) return {ReadResult::Failed, 0};
        if ((pfd.revents & POLLIN) == 0) continue;
        const ssize_t n = ::read(m_fd, buffer + 1, length - 1);
        if (n > 0) {
            buffer[0] = kUnnumberedReportId;
            return {ReadResult::Completed, static_cast<std::size_t>(n) + 1};
        }
        if (n == 0) return {ReadResult::Failed, 0};  // end of file: the other side is gone
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            if (RemainingMs(deadline) == 0) return {ReadResult::TimedOut, 0};
            continue;
        }
        return {ReadResult::Failed, 0};  // EIO or ENODEV: the remote was unplugged
    }
}

}  // namespace dovrane::hidraw
