// The transfer lock of a backend whose lock is an advisory lock on a
// descriptor (posix_io's file locks): how the wait ended, as the seam says it.
#ifndef DOVRANE_POSIX_TRANSFER_LOCK_H
#define DOVRANE_POSIX_TRANSFER_LOCK_H

#include "file_lock.h"
#include "transfer_lock.h"

#include <functional>
#include <utility>

namespace dovrane {

// `release` gives the lock back; it runs only when the lock was taken.
inline TransferLock AsTransferLock(posix_io::LockWait wait, std::function<void()> release)
{
    switch (wait) {
    case posix_io::LockWait::Taken:
        return TransferLock(TransferLockResult::Taken, std::move(release));
    case posix_io::LockWait::TimedOut:
        return TransferLock(TransferLockResult::Busy);
    case posix_io::LockWait::Failed:
        break;
    }
    return TransferLock(TransferLockResult::Failed);
}

}  // namespace dovrane

#endif
