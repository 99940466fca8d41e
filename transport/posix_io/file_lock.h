// Advisory locks with a bounded wait, for the transfer lock of a remote.
// Neither flock(2) nor fcntl(2) locks can wait with a time-out, so a wait
// tries without blocking and sleeps a millisecond between tries, on the
// deadline's clock.
//
// Tries alone are not fair: a holder that gives the lock back and takes it
// again at once (a program transferring back to back) comes back between
// two of a waiter's tries nearly every time, and the waiter starves.
// LockTurns takes the lock in turn instead (below).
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

// One open's way to a lock taken in turn with the other opens that want it.
// A taker marks that it waits (a shared byte lock at `waitMark` of the same
// file, held while it tries for the lock). A holder that gives the lock back
// while others are marked lets them go first: its next take waits, unmarked,
// until none is marked any more (each has taken the lock), up to
// kMaxYieldMs, before it marks itself and tries. So a waiter gets the lock
// right after the holder's current turn, however fast the holder comes back;
// the one that goes first may take turns until the holder's next look (a
// millisecond). The mark needs fd open for reading (a character device will
// do); where it cannot be set, the lock is waited for as without turns.
class LockTurns {
public:
    // How long a holder lets marked waiters go first at most, in case one
    // of them cannot take its turn (stopped, say).
    static constexpr int kMaxYieldMs = 100;

    explicit LockTurns(off_t waitMark) : m_waitMark(waitMark) {}

    // LockWholeFile and LockByte, in turn.
    LockWait LockWholeFile(int fd, const Deadline &deadline);
    LockWait LockByte(int fd, off_t offset, const Deadline &deadline);
    // UnlockWholeFile and UnlockByte, noting first whether others wait.
    void UnlockWholeFile(int fd);
    void UnlockByte(int fd, off_t offset);

private:
    LockWait InTurn(int fd, off_t offset, const Deadline &deadline, int (*tryOnce)(int fd, off_t offset));
    void NoteWaiters(int fd);

    off_t m_waitMark;
    bool m_waitersFirst = false;  // others waited when this open last gave the lock back
};

}  // namespace posix_io

#endif
