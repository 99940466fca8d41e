// Report I/O on a HID interface opened for overlapped input and output.
//
// Windows delivers and takes reports with the report ID byte first (0 for a
// device without numbered reports), which is the library's view already.
#ifndef DOVRANE_WINDOWS_HID_DEVICE_H
#define DOVRANE_WINDOWS_HID_DEVICE_H

#include "hid_bus.h"
#include "transfer_mutex.h"
#include "unique_handle.h"

#include <string>

namespace dovrane::windows {

class WinHidDevice final : public HidDevice {
public:
    // Takes a handle opened with FILE_FLAG_OVERLAPPED from devicePath and
    // closes it on destruction.
    WinHidDevice(UniqueHandle handle, const std::string &devicePath);

    // HidD_FlushQueue: the input reports the HID class driver holds go.
    void DiscardQueuedInput() override;
    // HidD_SetOutputReport: a class Set_Report request on the control pipe.
    bool SendOutputReport(const uint8_t *report, std::size_t length) override;
    // One overlapped ReadFile into buffer, with a fresh event, waiting at most
    // timeoutMs; a read not done by then is cancelled and waited for, so
    // that nothing writes into buffer after the call returns.
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override;
    // The named mutex of the device path.
    TransferLock LockForTransfer(int waitMs) override { return m_transferMutex.Take(waitMs); }

private:
    UniqueHandle m_handle;
    TransferMutex m_transferMutex;
    // The record of the one read in flight; never outlives its call.
    OVERLAPPED m_readOverlapped{};
};

}  // namespace dovrane::windows

#endif
