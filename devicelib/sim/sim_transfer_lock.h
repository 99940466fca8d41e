// The transfer lock of a simulated remote. pxsim's remotes have no node to
// lock, so one lock file per pxsim stands in for all of them: the byte at
// offset N is remote N's lock. For a pxsim on a Unix socket the file lies
// beside the socket (it lives as long as the socket's folder: a test's
// temporary folder, or the user's runtime folder); for one on a TCP port, in
// the user's runtime folder (else /tmp), named after the user and the port.
// Every program that reaches the same pxsim the same way meets the same locks.
#ifndef DOVRANE_SIM_TRANSFER_LOCK_H
#define DOVRANE_SIM_TRANSFER_LOCK_H

#include "posix_io.h"
#include "sim_endpoint.h"
#include "transfer_lock.h"

#include <cstdint>
#include <string>

namespace dovrane::sim {

// The lock file of the pxsim at `endpoint`.
std::string LockFilePath(const pxsim::Endpoint &endpoint);

class SimTransferLock {
public:
    SimTransferLock(const pxsim::Endpoint &endpoint, uint32_t id, posix_io::Clock &clock);

    // Waits at most waitMs for remote `id`'s lock. The file is opened (and
    // made) on the first transfer, not when the remote is opened.
    TransferLock Take(int waitMs);

private:
    std::string m_path;
    uint32_t m_id;
    posix_io::Clock &m_clock;
    posix_io::UniqueFd m_file;
};

}  // namespace dovrane::sim

#endif
