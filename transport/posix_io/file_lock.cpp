#include "file_lock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <utility>

namespace posix_io {

namespace {

// Short enough that a waiting process gets its turn soon after the holder's
// transfer (some 50 µs over pxsim, milliseconds over USB) ends.
constexpr int kRetryMs = 1;

bool HeldElsewhere(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

// Tries `tryOnce` (0 taken, -1 with errno) until it succeeds or the deadline passes.
template <typename TryOnce>
LockWait TryUntil(const Deadline &deadline, TryOnce tryOnce)
{
    for (;;) {
        if (tryOnce() == 0) {
            return LockWait::Taken;
        }
        if (errno == EINTR) {
            continue;
        }
        if (!HeldElsewhere(errno)) {
            return LockWait::Failed;
        }
        if (deadline.Passed()) {
            return LockWait::TimedOut;
        }
        // A poll of no descriptors is a sleep the clock can see.
        PollRetrying(deadline.On(), nullptr, 0, std::min(kRetryMs, deadline.RemainingMs()));
    }
}

int SetByteLock(int fd, off_t offset, short type, int command)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = offset;
    range.l_len = 1;
    return ::fcntl(fd, command, &range);
}

int TryWholeFile(int fd, off_t)
{
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int TryByte(int fd, off_t offset)
{
    return SetByteLock(fd, offset, F_WRLCK, F_OFD_SETLK);
}

// Whether an open other than fd's holds a lock on the byte at `offset`.
bool HeldByOthers(int fd, off_t offset)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = offset;
    probe.l_len = 1;
    const int saved = errno;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    errno = saved;
    return held;
}

}  // namespace

LockWait LockWholeFile(int fd, const Deadline &deadline)
{
    return TryUntil(deadline, [fd] { return TryWholeFile(fd, 0); });
}

void UnlockWholeFile(int fd)
{
    const int saved = errno;
    ::flock(fd, LOCK_UN);
    errno = saved;
}

LockWait LockByte(int fd, off_t offset, const Deadline &deadline)
{
    return TryUntil(deadline, [&] { return TryByte(fd, offset); });
}

void UnlockByte(int fd, off_t offset)
{
    const int saved = errno;
    SetByteLock(fd, offset, F_UNLCK, F_OFD_SETLK);
    errno = saved;
}

LockWait LockTurns::LockWholeFile(int fd, const Deadline &deadline)
{
    return InTurn(fd, 0, deadline, TryWholeFile);
}

LockWait LockTurns::LockByte(int fd, off_t offset, const Deadline &deadline)
{
    return InTurn(fd, offset, deadline, TryByte);
}

void LockTurns::UnlockWholeFile(int fd)
{
    NoteWaiters(fd);
    posix_io::UnlockWholeFile(fd);
}

void LockTurns::UnlockByte(int fd, off_t offset)
{
    NoteWaiters(fd);
    posix_io::UnlockByte(fd, offset);
}

void LockTurns::NoteWaiters(int fd)
{
    m_waitersFirst = HeldByOthers(fd, m_waitMark);
}

LockWait LockTurns::InTurn(int fd, off_t offset, const Deadline &deadline, int (*tryOnce)(int fd, off_t offset))
{
    // Those who waited while this open held the lock go first: each drops
    // its mark once it has the lock. Meanwhile this open neither tries the
    // lock (free, it would take it again at once) nor marks itself, so that
    // the one going first does not in turn wait for it.
    if (std::exchange(m_waitersFirst, false)) {
        const Deadline yield(deadline.On(), std::chrono::milliseconds(std::min(kMaxYieldMs, deadline.RemainingMs())));
        while (HeldByOthers(fd, m_waitMark) && !yield.Passed()) {
            PollRetrying(deadline.On(), nullptr, 0, std::min(kRetryMs, yield.RemainingMs()));
        }
        if (deadline.Passed()) {
            return LockWait::TimedOut;
        }
    }
    const int saved = errno;
    const bool marked = SetByteLock(fd, m_waitMark, F_RDLCK, F_OFD_SETLK) == 0;
    errno = saved;
    const LockWait lock = TryUntil(deadline, [&] { return tryOnce(fd, offset); });
    if (marked) {
        posix_io::UnlockByte(fd, m_waitMark);
    }
    return lock;
}

}  // namespace posix_io
