#include "hid_device.h"

namespace dovrane::windows {

WinHidDevice::WinHidDevice(UniqueHandle handle, const std::string &devicePath)
    : m_handle(std::move(handle)), m_transferMutex(devicePath)
{}

void WinHidDevice::DiscardQueuedInput()
{
    HidD_FlushQueue(m_handle.Get());
}

bool WinHidDevice::SendOutputReport(const uint8_t *report, std::size_t length)
{
    if (report == nullptr || length == 0) return false;
    // The buffer is only read; the function's parameter is not const.
    return HidD_SetOutputReport(m_handle.Get(), const_cast<uint8_t *>(report), static_cast<ULONG>(length)) != FALSE;
}

ReadOutcome WinHidDevice::ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs)
{
    if (buffer == nullptr || length == 0) return {ReadResult::Failed, 0};
    // Automatic reset, not signalled, no name: one event per read.
    UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!event) return {ReadResult::Failed, 0};
    m_readOverlapped = OVERLAPPED{};
    m_readOverlapped.hEvent = event.Get();

    DWORD delivered = 0;
    if (ReadFile(m_handle.Get(), buffer, static_cast<DWORD>(length), &delivered, &m_readOverlapped)) {
        SetEvent(event.Get());  // the report was there already
    } else if (GetLastError() != ERROR_IO_PENDING) {
        return {ReadResult::Failed, 0};  // the remote is gone, or the handle is no device
    }

    const DWORD waited = WaitForSingleObject(event.Get(), static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0) {
        const DWORD waitError = waited == WAIT_TIMEOUT ? 0 : GetLastError();
        // The read must end before buffer and the record go out of reach.
        CancelIo(m_handle.Get());
        GetOverlappedResult(m_handle.Get(), &m_readOverlapped, &delivered, TRUE);
        SetLastError(waitError);
        return {waited == WAIT_TIMEOUT ? ReadResult::TimedOut : ReadResult::Failed, 0};
    }
    // Signalled: the read ended; it may have ended in an error (the remote
    // was unplugged while the request waited).
    if (!GetOverlappedResult(m_handle.Get(), &m_readOverlapped, &delivered, FALSE)) return {ReadResult::Failed, 0};
    return {ReadResult::Completed, static_cast<std::size_t>(delivered)};
}

}  // namespace dovrane::windows
