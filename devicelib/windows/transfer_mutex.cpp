#include "transfer_mutex.h"

#include <sddl.h>

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace dovrane::windows {

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

// Who may use the mutex. With the creator's default security an elevated
// Velorin's mutex would be the administrators' alone, and a velorinctl of the
// same user, unelevated, could never take it. So every signed-in user may
// wait on it and release it: the name lies in the session's own namespace
// (Local\), and a user who can reach it could hold the remote open anyway.
// SYSTEM and the administrators keep every right. The two rights are of the
// read and execute kind, which the integrity policy ("no write up") never
// withholds, so a medium-integrity program uses a high-integrity one's mutex
// without a lower mandatory label on it.
constexpr wchar_t kMutexSecurity[] = L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100001;;;AU)";
static_assert((SYNCHRONIZE | MUTEX_MODIFY_STATE) == 0x00100001);
// What each program asks for, created or opened: no more than the above gives.
constexpr DWORD kMutexRights = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// The mutex made with the security above, or opened when another program
// made it first; empty when neither works, GetLastError telling why.
UniqueHandle CreateOrOpenMutex(const std::string &name)
{
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kMutexSecurity, SDDL_REVISION_1, &security, nullptr))
        return UniqueHandle();
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
    const std::wstring wideName(name.begin(), name.end());  // the name is ASCII
    UniqueHandle mutex(CreateMutexExW(&attributes, wideName.c_str(), 0, kMutexRights));
    const DWORD error = GetLastError();
    LocalFree(security);
    SetLastError(error);
    return mutex;
}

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
        m_mutex = CreateOrOpenMutex(m_name);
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
