// The open remote as a transfer sees it while an action holds the remote's
// transfer lock: every call passes through, and the lock is found taken
// already, so the transfer neither waits for it nor gives it back.
#ifndef DOVRANE_HELD_DEVICE_H
#define DOVRANE_HELD_DEVICE_H

#include "hid_bus.h"

namespace dovrane {

class HeldDevice final : public HidDevice {
public:
    explicit HeldDevice(HidDevice &inner) : m_inner(inner) {}

    void DiscardQueuedInput() override { m_inner.DiscardQueuedInput(); }
    bool SendOutputReport(const uint8_t *report, std::size_t length) override
    {
        return m_inner.SendOutputReport(report, length);
    }
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override
    {
        return m_inner.ReadInputReport(buffer, length, timeoutMs);
    }
    TransferLock LockForTransfer(int waitMs) override
    {
        (void)waitMs;
        return TransferLock();
    }

private:
    HidDevice &m_inner;
};

}  // namespace dovrane

#endif
