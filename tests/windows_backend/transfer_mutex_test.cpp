// The Windows transfer lock: a named mutex per device path. Another holder
// (another thread stands in for another program: a mutex is the same to
// both) keeps a transfer out for its whole wait; a holder that ends without
// giving it back passes it on; paths that differ only in case are one
// remote, and any length of path makes a valid name. A mutex an elevated
// program made is usable by the same user unelevated.
#include "transfer_mutex.h"

#include <aclapi.h>
#include <sddl.h>
#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace {

using dovrane::TransferLockResult;
using dovrane::windows::TransferMutex;
using dovrane::windows::TransferMutexName;

const std::string kPath = R"(\\?\hid#vid_0ef5&pid_3013&mi_01#7&1a2b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})";

TEST(TransferMutex, AnotherHolderKeepsATransferOutForItsWholeWait)
{
    std::promise<void> held;
    std::promise<void> done;
    std::thread other([&] {
        TransferMutex mutex(kPath);
        const dovrane::TransferLock lock = mutex.Take(0);
        EXPECT_EQ(lock.Result(), TransferLockResult::Taken);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    TransferMutex mine(kPath);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mine.Take(100).Result(), TransferLockResult::Busy);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    done.set_value();
    other.join();
    EXPECT_EQ(mine.Take(0).Result(), TransferLockResult::Taken) << "free once the other transfer ended";
}

TEST(TransferMutex, AHolderThatEndsWithoutGivingItBackPassesItOn)
{
    TransferMutex theirs(kPath);
    TransferMutex mine(kPath);
    dovrane::TransferLock *kept = nullptr;
    std::thread([&] {
        dovrane::TransferLock lock = theirs.Take(0);
        ASSERT_EQ(lock.Result(), TransferLockResult::Taken);
        kept = new dovrane::TransferLock(std::move(lock));  // the thread ends holding it
    }).join();
    EXPECT_EQ(mine.Take(1000).Result(), TransferLockResult::Taken);
    delete kept;  // a release by another thread than the holder changes nothing
}

// The process's own token, for reading and changing.
dovrane::windows::UniqueHandle OwnToken()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &token);
    return dovrane::windows::UniqueHandle(token);
}

// While it lives, what this process creates gets the default security of an
// elevated administrator's token: all rights for SYSTEM and the
// administrators, none for the user as such.
class ElevatedDefaultSecurity {
public:
    ElevatedDefaultSecurity() : m_token(OwnToken())
    {
        DWORD size = 0;
        GetTokenInformation(m_token.Get(), TokenDefaultDacl, nullptr, 0, &size);
        m_saved.resize(size);
        m_ok = size > 0 && GetTokenInformation(m_token.Get(), TokenDefaultDacl, m_saved.data(), size, &size);
        PSECURITY_DESCRIPTOR elevated = nullptr;
        m_ok = m_ok && ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;GA;;;SY)(A;;GA;;;BA)",
                                                                            SDDL_REVISION_1, &elevated, nullptr);
        if (!m_ok) return;
        BOOL present = FALSE;
        BOOL defaulted = FALSE;
        TOKEN_DEFAULT_DACL dacl{};
        GetSecurityDescriptorDacl(elevated, &present, &dacl.DefaultDacl, &defaulted);
        m_ok = SetTokenInformation(m_token.Get(), TokenDefaultDacl, &dacl, sizeof dacl);
        LocalFree(elevated);
    }
    ~ElevatedDefaultSecurity()
    {
        if (m_ok) SetTokenInformation(m_token.Get(), TokenDefaultDacl, m_saved.data(), m_saved.size());
    }
    bool Ok() const { return m_ok; }

private:
    dovrane::windows::UniqueHandle m_token;
    std::vector<unsigned char> m_saved;
    bool m_ok = false;
};

// The same user unelevated: the administrators' group kept for denying only,
// as in the filtered half of an administrator's split token.
dovrane::windows::UniqueHandle UnelevatedToken()
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                             &administrators);
    SID_AND_ATTRIBUTES denyOnly{administrators, 0};
    HANDLE restricted = nullptr;
    HANDLE impersonation = nullptr;
    const auto own = OwnToken();
    if (CreateRestrictedToken(own.Get(), 0, 1, &denyOnly, 0, nullptr, 0, nullptr, &restricted)) {
        DuplicateToken(restricted, SecurityImpersonation, &impersonation);
        CloseHandle(restricted);
    }
    FreeSid(administrators);
    return dovrane::windows::UniqueHandle(impersonation);
}

// The rights `token` gets to the named mutex of `path`, by its security as
// made: 0 when it gets none; `step` names a step that failed on the way.
// (Wine gives an object made without security an empty descriptor, which the
// check refuses too, where Windows would apply the elevated default.)
DWORD RightsOf(HANDLE token, const std::string &path, std::string &step)
{
    dovrane::windows::UniqueHandle mutex(OpenMutexA(READ_CONTROL, FALSE, TransferMutexName(path).c_str()));
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!mutex || GetSecurityInfo(mutex.Get(), SE_KERNEL_OBJECT,
                                  DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION,
                                  nullptr, nullptr, nullptr, nullptr, &security) != ERROR_SUCCESS) {
        step = "reading the mutex's security";
        return 0;
    }
    GENERIC_MAPPING mapping{STANDARD_RIGHTS_READ | MUTEX_MODIFY_STATE, STANDARD_RIGHTS_WRITE,
                            STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, MUTEX_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    if (!AccessCheck(security, token, SYNCHRONIZE | MUTEX_MODIFY_STATE, &mapping, &privileges, &privilegesSize,
                     &granted, &allowed))
        step = "the access check, error " + std::to_string(GetLastError());
    LocalFree(security);
    return allowed ? granted : 0;
}

TEST(TransferMutex, AnElevatedProgramsMutexCanBeWaitedOnAndReleasedUnelevated)
{
    const std::string path = kPath + "&elevated";
    ElevatedDefaultSecurity elevated;
    ASSERT_TRUE(elevated.Ok()) << "error " << GetLastError();
    TransferMutex made(path);
    dovrane::TransferLock lock = made.Take(0);
    ASSERT_EQ(lock.Result(), TransferLockResult::Taken) << "error " << GetLastError();

    const auto unelevated = UnelevatedToken();
    ASSERT_TRUE(unelevated) << "error " << GetLastError();
    std::string failedStep;
    EXPECT_EQ(RightsOf(unelevated.Get(), path, failedStep), static_cast<DWORD>(SYNCHRONIZE | MUTEX_MODIFY_STATE));
    EXPECT_EQ(failedStep, "");
}

TEST(TransferMutexName, OneRemoteOneNameWhateverTheCaseAndLength)
{
    std::string upper = kPath;
    for (char &c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(TransferMutexName(upper), TransferMutexName(kPath));
    EXPECT_NE(TransferMutexName(kPath + "x"), TransferMutexName(kPath));
    const std::string name = TransferMutexName(kPath + std::string(2000, 'a'));
    EXPECT_EQ(name.rfind("Local\\Dovrane.Transfer.", 0), 0U) << name;
    EXPECT_EQ(name.find('\\', 6), std::string::npos) << "no backslash after the namespace";
    EXPECT_LT(name.size(), 64U);
}

}  // namespace
