// Report I/O on an open hidraw descriptor.
//
// hidraw hands over an unnumbered input report without a report ID byte;
// the library's view of a report always starts with it, so reads put the 0
// back in front. An output report goes to the kernel with its report ID byte
// first, which hidraw strips for unnumbered reports.
#ifndef DOVRANE_LINUX_HIDRAW_DEVICE_H
#define DOVRANE_LINUX_HIDRAW_DEVICE_H

#include "hid_bus.h"
#include "file_lock.h"
#include "posix_io.h"

namespace dovrane::hidraw {

class HidrawDevice final : public HidDevice {
public:
    // Takes ownership of fd and closes it on destruction; waits run on clock.
    explicit HidrawDevice(int fd, posix_io::Clock &clock = posix_io::SystemClock());

    void DiscardQueuedInput() override;
    bool SendOutputReport(const uint8_t *report, std::size_t length) override;
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override;
    // An advisory lock (flock) on the hidraw node itself: every process that
    // opens the remote's node through Dovrane meets the same lock, whoever
    // it runs as, with nothing to create or clean up. Taken in turn (waiters
    // mark themselves with a byte lock on the same node), so that a program
    // transferring back to back cannot keep another out. The lock given must
    // be given back before the device goes.
    TransferLock LockForTransfer(int waitMs) override;

private:
    static constexpr off_t kWaitMark = 0;

    bool WriteWholeReport(const uint8_t *report, std::size_t length);
    posix_io::UniqueFd m_fd;
    posix_io::Clock &m_clock;
    posix_io::LockTurns m_turns{kWaitMark};
};

}  // namespace dovrane::hidraw

#endif
