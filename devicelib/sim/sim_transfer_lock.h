// The transfer lock of a simulated remote. pxsim's remotes have no node to
// lock, so a lock file beside pxsim's socket stands in for all of them: the
// byte at offset N is remote N's lock. The file lives as long as the socket's
// folder (a test's temporary folder, or the user's runtime folder), and
// every program that reaches pxsim through that socket meets the same locks.
#ifndef DOVRANE_SIM_TRANSFER_LOCK_H
#define DOVRANE_SIM_TRANSFER_LOCK_H

#include "posix_io.h"
#include "transfer_lock.h"

#include <cstdint>
#include <string>

namespace dovrane::sim {

// The lock file of the pxsim serving `socketPath`.
std::string LockFilePath(const std::string &socketPath);

class SimTransferLock {
public:
    SimTransferLock(std::string socketPath, uint32_t id, posix_io::Clock &clock);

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
