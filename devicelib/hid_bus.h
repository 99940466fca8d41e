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
    TimedOut,   // nothing arrived; the read was cancelled before returning
    Failed,     // the read could not be issued or the device went away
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
    virtual ReadResult ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) = 0;
};

// A live notification registration; destroying it cancels it.
class HidNotifyRegistration {
public:
    virtual ~HidNotifyRegistration() = default;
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
    // when the platform refuses (no error is reported).
    virtual std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW window) = 0;
};

// The bus the exported functions use. Chosen once, at first use: the
// simulated remote when DOVRANE_SIM is set, else the platform's backend.
HidBus &ActiveBus();

// Tests replace the bus (null restores the default choice). Not exported.
void SetActiveBusForTesting(HidBus *bus);

}  // namespace dovrane

#endif  // DOVRANE_HID_BUS_H
