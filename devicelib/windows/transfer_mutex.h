// The transfer lock of a remote on Windows: a named mutex whose name comes
// from the remote's device path, so that every program of the session that
// opens the same remote through Dovrane meets the same mutex. A mutex whose
// holder died (WAIT_ABANDONED) passes to the next waiter, as a flock goes
// with its holder's descriptor on Linux. Every signed-in user of the session
// may wait on it and release it, so that an elevated program's mutex serves
// an unelevated one too (transfer_mutex.cpp says why that is safe).
#ifndef DOVRANE_WINDOWS_TRANSFER_MUTEX_H
#define DOVRANE_WINDOWS_TRANSFER_MUTEX_H

#include "transfer_lock.h"
#include "unique_handle.h"

#include <string>

namespace dovrane::windows {

// "Local\Dovrane.Transfer.<16 hex digits>": a hash of the path, lower-cased
// (device paths are the same in any case), since a path may be longer than a
// mutex name and holds backslashes, which a name may not.
std::string TransferMutexName(const std::string &devicePath);

class TransferMutex {
public:
    explicit TransferMutex(const std::string &devicePath);

    // Waits at most waitMs for the mutex; the mutex is made (or opened) on
    // the first transfer. Failed leaves GetLastError telling why.
    TransferLock Take(int waitMs);

private:
    std::string m_name;
    UniqueHandle m_mutex;
};

}  // namespace dovrane::windows

#endif
