#include "hid_device.h"

namespace dovrane::windows {

std::optional<ReportLengths> DeclaredReportLengths(HANDLE handle)
{
    SetLastError(ERROR_SUCCESS);
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    HIDP_CAPS caps{};
    const bool read =
        HidD_GetPreparsedData(handle, &preparsed) && HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
    if (preparsed != nullptr) HidD_FreePreparsedData(preparsed);
    if (!read) {
        // HidP_GetCaps answers with a status and leaves no error of its own.
        if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_DATA);
        return std::nullopt;
    }
    return ReportLengths{caps.InputReportByteLength, caps.OutputReportByteLength};
}

ReadOutcome EndAbandonedRead(HANDLE device, OVERLAPPED &read, DWORD waited)
{
    const DWORD waitError = waited == WAIT_TIMEOUT ? 0 : GetLastError();
    CancelIo(device);
    DWORD delivered = 0;
    // Waits for the read to end either way; it ended with the report when it
    // completed before the cancel took hold.
    if (GetOverlappedResult(device, &read, &delivered, TRUE) && delivered > 0)
        return {ReadResult::Completed, static_cast<std::size_t>(delivered)};
    SetLastError(waitError);
    return {waited == WAIT_TIMEOUT ? ReadResult::TimedOut : ReadResult::Failed, 0};
}

WinHidDevice::WinHidDevice(UniqueHandle handle, const std::string &devicePath, ReportLengths lengths)
    : m_handle(std::move(handle)), m_transferMutex(devicePath), m_lengths(lengths), m_inputReport(lengths.input)
{}

void WinHidDevice::DiscardQueuedInput()
{
    HidD_FlushQueue(m_handle.Get());
}

bool WinHidDevice::SendOutputReport(const uint8_t *report, std::size_t length)
{
    if (report == nullptr || length == 0) return false;
    std::optional<std::vector<uint8_t>> fitted = FitOutputReport(report, length, m_lengths.output);
    if (!fitted) {
        SetLastError(ERROR_BAD_LENGTH);
        return false;
    }
    return HidD_SetOutputReport(m_handle.Get(), fitted->data(), static_cast<ULONG>(fitted->size())) != FALSE;
}

ReadOutcome WinHidDevice::ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs)
{
    if (buffer == nullptr || length == 0) return {ReadResult::Failed, 0};
    const ReadOutcome read = ReadDeviceReport(timeoutMs);
    if (read.result != ReadResult::Completed) return read;
    return {ReadResult::Completed, PlaceInputReport(m_inputReport.data(), read.length, buffer, length)};
}

ReadOutcome WinHidDevice::ReadDeviceReport(int timeoutMs)
{
    if (m_inputReport.empty()) {
        SetLastError(ERROR_BAD_LENGTH);  // the device declares no input report
        return {ReadResult::Failed, 0};
    }
    // Automatic reset, not signalled, no name: one event per read.
    UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!event) return {ReadResult::Failed, 0};
    m_readOverlapped = OVERLAPPED{};
    m_readOverlapped.hEvent = event.Get();

    DWORD delivered = 0;
    if (ReadFile(m_handle.Get(), m_inputReport.data(), static_cast<DWORD>(m_inputReport.size()), &delivered,
                 &m_readOverlapped)) {
        SetEvent(event.Get());  // the report was there already
    } else if (GetLastError() != ERROR_IO_PENDING) {
        return {ReadResult::Failed, 0};  // the remote is gone, or the handle is no device
    }

    const DWORD waited = WaitForSingleObject(event.Get(), static_cast<DWORD>(timeoutMs));
    // The read must end before the buffer and the record go out of reach.
    if (waited != WAIT_OBJECT_0) return EndAbandonedRead(m_handle.Get(), m_readOverlapped, waited);
    // Signalled: the read ended; it may have ended in an error (the remote
    // was unplugged while the request waited).
    if (!GetOverlappedResult(m_handle.Get(), &m_readOverlapped, &delivered, FALSE)) return {ReadResult::Failed, 0};
    return {ReadResult::Completed, static_cast<std::size_t>(delivered)};
}

}  // namespace dovrane::windows
