#include "transfer_mutex.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace dovrane::windows {

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

}  // namespace

std::string TransferMutexName(const std::string &devicePath)
{
    uint64_t hash = kFnvOffset;
    for (unsigned char c : devicePath) {
        hash = (hash ^ static_cast<unsigned char>(std::tolower(c))) * kFnvPrime;
    }
    char name[64];
    std::snprintf(name, sizeof name, "Local\\Dovrane.Transfer.%016llx", static_cast<unsigned long long>(hash));
    return name;
}

TransferMutex::TransferMutex(const std::string &devicePath) : m_name(TransferMutexName(devicePath))
{}

TransferLock TransferMutex::Take(int waitMs)
{
    if (!m_mutex) {
        m_mutex = UniqueHandle(CreateMutexA(nullptr, FALSE, m_name.c_str()));
        if (!m_mutex) {
            return TransferLock(TransferLockResult::Failed);
        }
    }
    const HANDLE mutex = m_mutex.Get();
    switch (WaitForSingleObject(mutex, static_cast<DWORD>(waitMs))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        return TransferLock(TransferLockResult::Taken, [mutex] { ReleaseMutex(mutex); });
    case WAIT_TIMEOUT:
        return TransferLock(TransferLockResult::Busy);
    default:
        break;
    }
    return TransferLock(TransferLockResult::Failed);
}

}  // namespace dovrane::windows
