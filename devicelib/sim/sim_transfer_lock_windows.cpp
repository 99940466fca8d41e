#include "sim_transfer_lock.h"

#include "transfer_mutex.h"

namespace dovrane::sim {

// The mutex is named after the endpoint and the remote, as a real remote's is
// after its device path.
struct SimTransferLock::Platform {
    windows::TransferMutex mutex;
};

SimTransferLock::SimTransferLock(const pxsim::Endpoint &endpoint, uint32_t id, pxsim::WaitClock &)
    : m_platform(
          new Platform{windows::TransferMutex("pxsim " + pxsim::FormatEndpoint(endpoint) + " " + std::to_string(id))})
{}

SimTransferLock::SimTransferLock(SimTransferLock &&) noexcept = default;
SimTransferLock &SimTransferLock::operator=(SimTransferLock &&) noexcept = default;
SimTransferLock::~SimTransferLock() = default;

TransferLock SimTransferLock::Take(int waitMs)
{
    return m_platform->mutex.Take(waitMs);
}

}  // namespace dovrane::sim
