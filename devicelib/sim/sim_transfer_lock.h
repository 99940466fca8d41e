// The transfer lock of a simulated remote. pxsim's remotes have no node to
// lock, so something named after the pxsim and the remote stands in: every
// program that reaches the same pxsim the same way meets the same lock.
// POSIX: one lock file per pxsim, the byte at offset N being remote N's lock
// (taken in turn, its waiters marking themselves at byte 2^32 + N, so that a
// program transferring back to back cannot keep another out);
// for a pxsim on a Unix socket the file lies beside the socket (it lives as
// long as the socket's folder), for one on a TCP port in the user's runtime
// folder (else /tmp), named after the user and the port.
// Windows: a named mutex per pxsim endpoint and remote, as for a real remote.
#ifndef DOVRANE_SIM_TRANSFER_LOCK_H
#define DOVRANE_SIM_TRANSFER_LOCK_H

#include "sim_endpoint.h"
#include "socket_wait.h"
#include "transfer_lock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dovrane::sim {

// The lock file of the pxsim at `endpoint` (POSIX only).
std::string LockFilePath(const pxsim::Endpoint &endpoint);

class SimTransferLock {
public:
    SimTransferLock(const pxsim::Endpoint &endpoint, uint32_t id, pxsim::WaitClock &clock);
    SimTransferLock(SimTransferLock &&) noexcept;
    SimTransferLock &operator=(SimTransferLock &&) noexcept;
    ~SimTransferLock();

    // Waits at most waitMs for the remote's lock, which is made (or opened)
    // on the first transfer, not when the remote is opened.
    TransferLock Take(int waitMs);

private:
    struct Platform;  // the platform's lock: a byte of a lock file, or a named mutex
    std::unique_ptr<Platform> m_platform;
};

}  // namespace dovrane::sim

#endif
