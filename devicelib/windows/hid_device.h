// Report I/O on a HID interface opened for overlapped input and output.
//
// Windows delivers and takes reports with the report ID byte first (0 for a
// device without numbered reports), which is the library's view already.
#ifndef DOVRANE_WINDOWS_HID_DEVICE_H
#define DOVRANE_WINDOWS_HID_DEVICE_H

#include "hid_bus.h"
#include "unique_handle.h"

namespace dovrane::windows {

class WinHidDevice final : public HidDevice {
public:
    // Takes a handle opened with FILE_FLAG_OVERLAPPED and closes it on destruction.
    explicit WinHidDevice(UniqueHandle handle);

    // HidD_FlushQueue: the input reports the HID class driver holds go.
    void DiscardQueuedInput() override;
    // HidD_SetOutputReport: a class Set_Report request on the control pipe.
    bool SendOutputReport(const uint8_t *report, std::size_t length) override;
    // One overlapped ReadFile into buffer, with a fresh event, waiting at most
    // timeoutMs; a read not done by then is cancelled and waited for, so
    // that nothing writes into buffer after the call returns.
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override;

private:
    UniqueHandle m_handle;
    // The record of the one read in flight; never outlives its call.
    OVERLAPPED m_readOverlapped{};
};

}  // namespace dovrane::windows

#endif
