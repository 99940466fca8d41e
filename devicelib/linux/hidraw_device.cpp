#include "hidraw_device.h"

#include "hidraw_ioctl.h"
#include "posix_transfer_lock.h"

#include <cerrno>

namespace dovrane::hidraw {

namespace {

// hidraw keeps at most 64 reports queued; a bound keeps a chattering device
// from holding the caller in the discard loop.
constexpr int kMaxDiscardedReports = 256;
// Large enough for any HID report (HID_MAX_BUFFER_SIZE); the rest of a longer
// one would be dropped by the kernel anyway.
constexpr std::size_t kScratchBytes = 16384;
// How long a write may wait for room when the descriptor is full.
constexpr std::chrono::milliseconds kWriteRoomWait{3000};
constexpr uint8_t kUnnumberedReportId = 0;

}  // namespace

HidrawDevice::HidrawDevice(int fd, posix_io::Clock &clock) : m_fd(fd), m_clock(clock)
{}

void HidrawDevice::DiscardQueuedInput()
{
    uint8_t scratch[kScratchBytes];
    for (int i = 0; i < kMaxDiscardedReports && posix_io::Ready(m_clock, m_fd.Get(), POLLIN); ++i) {
        // Nothing left, or the device is gone (the next read tells).
        if (posix_io::ReadRetrying(m_fd.Get(), scratch, sizeof scratch) <= 0) return;
    }
}

bool HidrawDevice::SendOutputReport(const uint8_t *report, std::size_t length)
{
    if (report == nullptr || length == 0) return false;
    // HIDIOCSOUTPUT and write() take the same road in the kernel: through the
    // interrupt OUT endpoint when the interface has one, else as a class
    // Set_Report request on the control pipe. hidraw offers no way to force
    // the control pipe, so a remote with an OUT endpoint gets its requests there.
    int result;
    do {
        result = ::ioctl(m_fd.Get(), HIDIOCSOUTPUT(length), report);
    } while (result < 0 && errno == EINTR);
    if (result >= 0) return true;
    // Kernels before 5.11 know no HIDIOCSOUTPUT; a descriptor that is no
    // hidraw node at all answers ENOTTY as well.
    if (errno != ENOTTY && errno != EINVAL) return false;
    return WriteWholeReport(report, length);
}

bool HidrawDevice::WriteWholeReport(const uint8_t *report, std::size_t length)
{
    const posix_io::Deadline deadline(m_clock, kWriteRoomWait);
    for (;;) {
        const ssize_t n = posix_io::WriteRetrying(m_fd.Get(), report, length);
        if (n >= 0) return static_cast<std::size_t>(n) == length;  // a report goes out whole or not at all
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const short revents = posix_io::WaitFor(m_fd.Get(), POLLOUT, deadline);
        if (revents <= 0 || (revents & (POLLERR | POLLHUP))) return false;
    }
}

ReadOutcome HidrawDevice::ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs)
{
    if (buffer == nullptr || length < 2) return {ReadResult::Failed, 0};
    const posix_io::Deadline deadline(m_clock, std::chrono::milliseconds(timeoutMs));
    for (;;) {
        const short revents = posix_io::WaitFor(m_fd.Get(), POLLIN, deadline);
        if (revents < 0) return {ReadResult::Failed, 0};
        if (revents == 0) return {ReadResult::TimedOut, 0};
        // An unplugged remote shows as POLLHUP/POLLERR; end the wait at once.
        if (revents & (POLLHUP | POLLERR | POLLNVAL)) return {ReadResult::Failed, 0};
        if ((revents & POLLIN) == 0) continue;
        const ssize_t n = posix_io::ReadRetrying(m_fd.Get(), buffer + 1, length - 1);
        if (n > 0) {
            buffer[0] = kUnnumberedReportId;
            return {ReadResult::Completed, static_cast<std::size_t>(n) + 1};
        }
        if (n == 0) return {ReadResult::Failed, 0};  // end of file: the other side is gone
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (deadline.Passed()) return {ReadResult::TimedOut, 0};
            continue;
        }
        return {ReadResult::Failed, 0};  // EIO or ENODEV: the remote was unplugged
    }
}

TransferLock HidrawDevice::LockForTransfer(int waitMs)
{
    const int fd = m_fd.Get();
    return AsTransferLock(m_turns.LockWholeFile(fd, posix_io::Deadline(m_clock, std::chrono::milliseconds(waitMs))),
                          [this, fd] { m_turns.UnlockWholeFile(fd); });
}

}  // namespace dovrane::hidraw
