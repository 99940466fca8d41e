#include "file_lock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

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

}  // namespace

LockWait LockWholeFile(int fd, const Deadline &deadline)
{
    return TryUntil(deadline, [fd] { return ::flock(fd, LOCK_EX | LOCK_NB); });
}

void UnlockWholeFile(int fd)
{
    const int saved = errno;
    ::flock(fd, LOCK_UN);
    errno = saved;
}

LockWait LockByte(int fd, off_t offset, const Deadline &deadline)
{
    return TryUntil(deadline, [&] { return SetByteLock(fd, offset, F_WRLCK, F_OFD_SETLK); });
}

void UnlockByte(int fd, off_t offset)
{
    const int saved = errno;
    SetByteLock(fd, offset, F_UNLCK, F_OFD_SETLK);
    errno = saved;
}

}  // namespace posix_io
