/*
 * Serialises transfers on a remote across processes through byte locks in a file shared by
 * everyone reaching the same pxsim endpoint. Each remote has two offsets, its id for the lock
 * itself and a mark beyond 2^32 for waiters, which the turn-taking helper uses. The file is opened
 * on the first Take, and the descriptor is kept for later ones.
 */
#include "sim_transfer_lock.h"

#include "posix_io.h"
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
    const std::string folder = runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp";
    // The address is always loopback: the port tells one pxsim from another.
    return folder + "/pxsim-" + std::to_string(::getuid()) + "-tcp-" + std::to_string(endpoint.port) + ".lock";
}

namespace {

// Where remote N's waiters mark themselves: beyond every remote's lock byte.
static_assert(sizeof(off_t) >= 8, "the wait marks lie beyond 2^32");
// Ids are 32 bits wide, so lock bytes end at 2^32 - 1 and marks begin at 2^32: remote 3 locks byte
// 3 and marks byte 4294967299.
off_t WaitMarkOf(uint32_t id)
{
    return (off_t{1} << 32) + static_cast<off_t>(id);
}

}  // namespace

struct SimTransferLock::Platform {
    std::string path;
    uint32_t id;
    posix_io::Clock &clock;
    posix_io::UniqueFd file;
    posix_io::LockTurns turns;
};

SimTransferLock::SimTransferLock(const pxsim::Endpoint &endpoint, uint32_t id, pxsim::WaitClock &clock)
    : m_platform(new Platform{LockFilePath(endpoint), id, clock, {}, posix_io::LockTurns(WaitMarkOf(id))})
{}

// Defaulted here, where Platform is complete, because unique_ptr needs the full type to destroy
// it.
SimTransferLock::SimTransferLock(SimTransferLock &&) noexcept = default;
SimTransferLock &SimTransferLock::operator=(SimTransferLock &&) noexcept = default;
SimTransferLock::~SimTransferLock() = default;

TransferLock SimTransferLock::Take(int waitMs)
{
    Platform &lock = *m_platform;
    if (!lock.file.Valid()) {
        lock.file.Reset(::open(lock.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!lock.file.Valid()) {
            return TransferLock(TransferLockResult::Failed);  // errno from the open
        }
    }
    const int fd = lock.file.Get();
    const off_t byte = static_cast<off_t>(lock.id);
    // The release callback refers to the Platform on the heap, so moving the SimTransferLock
    // leaves it valid, but the Platform must outlive the returned TransferLock.
    return AsTransferLock(
        lock.turns.LockByte(fd, byte, posix_io::Deadline(lock.clock, std::chrono::milliseconds(waitMs))),
        [&lock, fd, byte] { lock.turns.UnlockByte(fd, byte); });
}

}  // namespace dovrane::sim
