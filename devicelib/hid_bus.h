// The HID bus: the one narrow seam between Dovrane's shared logic (path lists,
// open state, presence, report framing, CRC, the answer wait) and the
// platform. Each platform has one backend file behind this header (linux,
// windows, sim); unit tests put an in-process fake bus in its place.
//
// Above the seam nothing knows about sysfs, SetupAPI or sockets; below it
// nothing knows about models, lists or key data.
#ifndef DOVRANE_HID_BUS_H
#define DOVRANE_HID_BUS_H

#include "Dovrane.h"
#include "log.h"
#include "transfer_lock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dovrane {

// One HID interface opened for query only (no read or write access asked).
class HidQueryHandle {
public:
    virtual ~HidQueryHandle() = default;
    // USB vendor and product ID; false when the attributes cannot be read.
    virtual bool GetAttributes(uint16_t &vendorId, uint16_t &productId) = 0;
    // USB interface number of this HID interface, -1 when the platform has none.
    virtual int InterfaceNumber() = 0;
    // True when the interface's capabilities (report descriptor) can be read.
    virtual bool CapabilitiesReadable() = 0;
};

enum class ReadResult {
    Completed,  // a report arrived within the wait
    TimedOut,  // nothing arrived; the read was cancelled before returning
    Failed,  // the read could not be issued or the device went away
};

// How a read ended and, when a report arrived, how many bytes of it (report
// ID included) landed in the buffer.
struct ReadOutcome {
    ReadResult result = ReadResult::Failed;
    std::size_t length = 0;

    bool operator==(ReadResult other) const { return result == other; }
};

// One HID interface opened for input and output.
class HidDevice {
public:
    virtual ~HidDevice() = default;
    // Drops every input report already queued, so that a late answer to an
    // earlier request is never taken as the answer to the next one.
    virtual void DiscardQueuedInput() = 0;
    // Sends one output report; report[0] is the report ID (0: unnumbered).
    virtual bool SendOutputReport(const uint8_t *report, std::size_t length) = 0;
    // Reads one input report into buffer, report ID at buffer[0] whatever the
    // platform delivers. Waits at most timeoutMs; on time-out the read is
    // cancelled so that nothing writes into buffer after the call returns.
    virtual ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) = 0;
    // Reserves the remote for one transfer against every other process that
    // has it open, waiting at most waitMs for theirs to end. Backends that
    // cannot lock give it at once.
    virtual TransferLock LockForTransfer(int waitMs)
    {
        (void)waitMs;
        return TransferLock();
    }
};

// A live notification registration; destroying it cancels it.
class HidNotifyRegistration {
public:
    virtual ~HidNotifyRegistration() = default;
    // The window is gone or going (the library unloads): from now on the
    // registration never calls into it, not even to end a watch.
    virtual void ForgetWindow() {}
};

class HidBus {
public:
    virtual ~HidBus() = default;

    // Snapshot of the device paths of every present HID interface, in the
    // platform's order; nullopt when no snapshot can be made.
    virtual std::optional<std::vector<std::string>> SnapshotInterfaces() = 0;

    // Opens a path for query only; null when it cannot be opened.
    virtual std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &path) = 0;

    // Opens a path for input and output; null on failure, with the platform's
    // last-error value (errno, GetLastError) left in place for the caller.
    virtual std::unique_ptr<HidDevice> OpenForIo(const std::string &path) = 0;

    // Registers `window` for arrival and removal of any HID interface; null
    // when the platform refuses (no error is reported). Each notification is
    // also an event for `log`.
    virtual std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window, const Log &log) = 0;

    // What the user should be told when opening `path` failed with the
    // platform's `error` (how to get access, say); empty when nothing.
    virtual std::string OpenFailureHint(const std::string &path, int error)
    {
        (void)path;
        (void)error;
        return {};
    }
};

}  // namespace dovrane

#endif  // DOVRANE_HID_BUS_H
