// Advisory locks with a bounded wait, for the transfer lock of a remote.
// Neither flock(2) nor fcntl(2) locks can wait with a time-out, so a wait
// tries without blocking and sleeps a millisecond between tries, on the
// deadline's clock.
#ifndef POSIX_IO_FILE_LOCK_H
#define POSIX_IO_FILE_LOCK_H

#include "posix_io.h"

#include <sys/types.h>

namespace posix_io {

enum class LockWait {
    Taken,  // the lock is this descriptor's
    TimedOut,  // another open of the file held it until the deadline
    Failed,  // the lock could not be asked for (errno set)
};

// An exclusive flock on the file or device node behind fd. Every other open
// of the same node (in this process or another) is kept out; the lock goes
// with the last descriptor of this open, or with UnlockWholeFile.
LockWait LockWholeFile(int fd, const Deadline &deadline);
void UnlockWholeFile(int fd);

// An exclusive lock on the one byte at `offset` of the file behind fd (an
// open file description lock: it belongs to this open, as a flock does), so
// that one file serves many things to lock. fd must be open for writing.
LockWait LockByte(int fd, off_t offset, const Deadline &deadline);
void UnlockByte(int fd, off_t offset);

}  // namespace posix_io

#endif
