/*
 * Locks one byte of a file per remote: the endpoint gives the file's path and the remote's id the
 * byte's offset, so remotes of one pxsim share a file without blocking each other.
 */
#include "sim_transfer_lock.h"

#include "posix_transfer_lock.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace dovrane::sim {

std::string LockFilePath(const pxsim::Endpoint &endpoint)
{
    if (endpoint.kind == pxsim::Endpoint::Kind::UnixSocket) {
        return endpoint.socketPath + ".lock";
    }
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset, empty or relative value falls back to /tmp; user 1000 and port 7000 then give
    // /tmp/pxsim-1000-tcp-7000.lock.
    const std::string folder = runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp";
    // The address is always loopback: the port tells one pxsim from another.
    return folder + "/pxsim-" + std::to_string(::getuid()) + "-tcp-" + std::to_string(endpoint.port) + ".lock";
}

SimTransferLock::SimTransferLock(const pxsim::Endpoint &endpoint, uint32_t id, posix_io::Clock &clock)
    : m_path(LockFilePath(endpoint)), m_id(id), m_clock(clock)
{
}

TransferLock SimTransferLock::Take(int waitMs)
{
    // The file is opened on the first call and kept; after a failed open the next call tries
    // again.
    if (!m_file.Valid()) {
        m_file.Reset(::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!m_file.Valid()) {
            return TransferLock(TransferLockResult::Failed);  // errno from the open
        }
    }
    const int fd = m_file.Get();
    const off_t byte = static_cast<off_t>(m_id);
    return AsTransferLock(posix_io::LockByte(fd, byte, posix_io::Deadline(m_clock, std::chrono::milliseconds(waitMs))),
                          [fd, byte] { posix_io::UnlockByte(fd, byte); });
}

}  // namespace dovrane::sim
