// The sim backend's transfer lock: two opens of the same simulated remote
// (two programs) take turns, opens of different remotes do not wait on each
// other, and the lock is free again once a transfer ends.
#include "backends.h"
#include "pxsim_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using dovrane::TransferLockResult;

class SimTransferLockTest : public ::testing::Test {
protected:
    std::unique_ptr<dovrane::HidDevice> Open(const std::string &id)
    {
        auto device = bus->OpenForIo(PxsimServer::DevicePath(id));
        EXPECT_TRUE(device);
        return device;
    }

    PxsimServer sim;
    std::unique_ptr<dovrane::HidBus> bus = dovrane::CreateSimBus(sim.SocketPath());
};

TEST_F(SimTransferLockTest, OpensOfOneRemoteTakeTurns)
{
    const std::string id = sim.Plug("px10");
    auto program = Open(id);
    auto tool = Open(id);
    ASSERT_TRUE(program && tool);
    {
        const dovrane::TransferLock held = program->LockForTransfer(0);
        ASSERT_EQ(held.Result(), TransferLockResult::Taken);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(tool->LockForTransfer(50).Result(), TransferLockResult::Busy);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    }
    EXPECT_EQ(tool->LockForTransfer(0).Result(), TransferLockResult::Taken) << "free once the transfer ended";
}

TEST_F(SimTransferLockTest, OtherRemotesDoNotWait)
{
    auto px10 = Open(sim.Plug("px10"));
    auto px20 = Open(sim.Plug("px20"));
    ASSERT_TRUE(px10 && px20);
    const dovrane::TransferLock held = px10->LockForTransfer(0);
    ASSERT_EQ(held.Result(), TransferLockResult::Taken);
    EXPECT_EQ(px20->LockForTransfer(0).Result(), TransferLockResult::Taken);
}

}  // namespace
