// Report I/O on a HID interface opened for overlapped input and output.
//
// Windows delivers and takes reports with the report ID byte first (0 for a
// device without numbered reports), which is the library's view already.
// Their lengths are the device's own (HIDP_CAPS): a request is padded with
// zeros to it, an answer cut to the library's buffer (report_length.h).
#ifndef DOVRANE_WINDOWS_HID_DEVICE_H
#define DOVRANE_WINDOWS_HID_DEVICE_H

#include "hid_bus.h"
#include "report_length.h"
#include "transfer_mutex.h"
#include "unique_handle.h"

#include <optional>
#include <string>
#include <vector>

namespace dovrane::windows {

// The report lengths the HID interface behind `handle` declares; nullopt
// when its capabilities cannot be read, GetLastError telling why.
std::optional<ReportLengths> DeclaredReportLengths(HANDLE handle);

// Ends an overlapped read whose wait gave up (`waited` is what the wait
// returned: WAIT_TIMEOUT, or a failure): the read is cancelled and waited
// for, so that nothing writes into its buffer afterwards. A report that
// completed it between the wait and the cancel is taken, since no later read
// would see it.
ReadOutcome EndAbandonedRead(HANDLE device, OVERLAPPED &read, DWORD waited);

class WinHidDevice final : public HidDevice {
public:
    // Takes a handle opened with FILE_FLAG_OVERLAPPED from devicePath and
    // closes it on destruction; `lengths` are the device's.
    WinHidDevice(UniqueHandle handle, const std::string &devicePath, ReportLengths lengths);

    // HidD_FlushQueue: the input reports the HID class driver holds go.
    void DiscardQueuedInput() override;
    // HidD_SetOutputReport: a class Set_Report request on the control pipe.
    // A report longer than the device's fails with ERROR_BAD_LENGTH.
    bool SendOutputReport(const uint8_t *report, std::size_t length) override;
    // One overlapped ReadFile of the device's length, with a fresh event,
    // waiting at most timeoutMs; a read not done by then is cancelled and
    // waited for, so that nothing writes after the call returns.
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override;
    // The named mutex of the device path.
    TransferLock LockForTransfer(int waitMs) override { return m_transferMutex.Take(waitMs); }

private:
    // One report of the device's length into m_inputReport.
    ReadOutcome ReadDeviceReport(int timeoutMs);

    UniqueHandle m_handle;
    TransferMutex m_transferMutex;
    ReportLengths m_lengths;
    // The buffer and the record of the one read in flight; the read never
    // outlives its call.
    std::vector<uint8_t> m_inputReport;
    OVERLAPPED m_readOverlapped{};
};

}  // namespace dovrane::windows

#endif
