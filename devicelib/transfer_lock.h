// The right to run one transfer on a remote. Every open handle of a remote
// receives every input report, so two processes that interleave their
// requests and answers on the same remote take each other's answers; each
// transfer (discard, request, answer) therefore runs under a lock that
// other processes with the remote open respect. Giving the lock up (the
// object going) lets the next process in.
#ifndef DOVRANE_TRANSFER_LOCK_H
#define DOVRANE_TRANSFER_LOCK_H

#include <functional>
#include <utility>

namespace dovrane {

enum class TransferLockResult {
    Taken,  // this process may run its transfer
    Busy,  // another process kept the remote for the whole wait
    Failed,  // the platform could not take the lock (its error left as the platform sets it)
};

class TransferLock {
public:
    // Taken, with nothing to give back (backends without a lock).
    TransferLock() = default;
    explicit TransferLock(TransferLockResult result, std::function<void()> release = {})
        : m_result(result), m_release(std::move(release))
    {}
    ~TransferLock() { Release(); }
    TransferLock(TransferLock &&other) noexcept
        : m_result(other.m_result), m_release(std::exchange(other.m_release, nullptr))
    {}
    TransferLock &operator=(TransferLock &&) = delete;
    TransferLock(const TransferLock &) = delete;
    TransferLock &operator=(const TransferLock &) = delete;

    TransferLockResult Result() const { return m_result; }

private:
    void Release()
    {
        if (m_release) {
            std::exchange(m_release, nullptr)();
        }
    }

    TransferLockResult m_result = TransferLockResult::Taken;
    std::function<void()> m_release;
};

}  // namespace dovrane

#endif
