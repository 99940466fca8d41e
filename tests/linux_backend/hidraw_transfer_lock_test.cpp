// The transfer lock of the hidraw backend is a flock on the opened node: a
// second open of the same node (another program) waits for it and fails as
// busy after its wait, and gets it as soon as the transfer ends. A temporary
// file stands in for the node; flock treats both alike.
#include "fake_clock.h"
#include "hidraw_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

using dovrane::TransferLockResult;
using dovrane::hidraw::HidrawDevice;

// A fresh empty file for the node.
std::string MakeNode()
{
    char path[] = "/tmp/hidraw_lock_test.XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd >= 0) {
        ::close(fd);
    }
    return path;
}

class HidrawTransferLock : public ::testing::Test {
protected:
    ~HidrawTransferLock() override { ::unlink(m_node.c_str()); }

    int OpenNode() const { return ::open(m_node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }

private:
    const std::string m_node = MakeNode();  // before the devices that open it

protected:
    FakeClock clock;
    HidrawDevice program{OpenNode(), clock};
    HidrawDevice tool{OpenNode(), clock};
};

TEST_F(HidrawTransferLock, AnotherOpenWaitsItsWholeWaitAndIsBusy)
{
    const dovrane::TransferLock held = program.LockForTransfer(0);
    ASSERT_EQ(held.Result(), TransferLockResult::Taken);
    EXPECT_EQ(tool.LockForTransfer(30).Result(), TransferLockResult::Busy);
    EXPECT_EQ(clock.Elapsed(), std::chrono::milliseconds(30));
}

TEST_F(HidrawTransferLock, IsTheNodesOwnFlockGivenBackWhenTheTransferEnds)
{
    const int other = OpenNode();
    ASSERT_GE(other, 0);
    {
        const dovrane::TransferLock held = program.LockForTransfer(0);
        ASSERT_EQ(held.Result(), TransferLockResult::Taken);
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), -1) << "any program's flock on the node is kept out";
    }
    EXPECT_EQ(tool.LockForTransfer(0).Result(), TransferLockResult::Taken);
    ::close(other);
}

}  // namespace
