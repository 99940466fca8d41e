// The Windows transfer lock: a named mutex per device path. Another holder
// (another thread stands in for another program: a mutex is the same to
// both) keeps a transfer out for its whole wait; a holder that ends without
// giving it back passes it on; paths that differ only in case are one
// remote, and any length of path makes a valid name.
#include "transfer_mutex.h"

#include <gtest/gtest.h>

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
