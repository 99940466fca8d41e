// A virtual interface opened for input and output: a pxsim connection bound
// to one device. Output reports go out as "out" lines; "in" lines are the
// input reports, queued in the socket until read.
#ifndef DOVRANE_SIM_DEVICE_H
#define DOVRANE_SIM_DEVICE_H

#include "hid_bus.h"
#include "sim_channel.h"
#include "sim_transfer_lock.h"

#include <memory>

namespace dovrane::sim {

class SimDevice final : public HidDevice {
public:
    // Largest report carried either way.
    static constexpr std::size_t kMaxReportLength = 64;

    // Opens device `id` on the server; null with errno set on failure
    // (the connect's errno, or ENODEV when the device is not plugged).
    static std::unique_ptr<SimDevice> Open(const pxsim::Endpoint &endpoint, uint32_t id,
                                           pxsim::WaitClock &clock = pxsim::SystemWaitClock());

    void DiscardQueuedInput() override;
    bool SendOutputReport(const uint8_t *report, std::size_t length) override;
    ReadOutcome ReadInputReport(uint8_t *buffer, std::size_t length, int timeoutMs) override;
    TransferLock LockForTransfer(int waitMs) override { return m_lock.Take(waitMs); }

private:
    SimDevice(std::unique_ptr<SimChannel> channel, SimTransferLock lock)
        : m_channel(std::move(channel)), m_lock(std::move(lock))
    {}

    std::unique_ptr<SimChannel> m_channel;
    SimTransferLock m_lock;
};

}  // namespace dovrane::sim

#endif
