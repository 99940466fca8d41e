// The sim backend's transfer lock, over either way to pxsim: two opens of the
// same simulated remote (two programs) take turns, opens of different remotes
// do not wait on each other, and the lock is free again once a transfer ends.
#include "backends.h"
#include "pxsim_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using dovrane::TransferLockResult;

class SimTransferLockTest : public ::testing::TestWithParam<PxsimTransport> {
protected:
    // A lock file for a TCP port goes to the runtime folder: this test's own.
    void SetUp() override { ::setenv("XDG_RUNTIME_DIR", sim.Folder().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    std::unique_ptr<dovrane::HidDevice> Open(const std::string &id)
    {
        auto device = bus->OpenForIo(PxsimServer::DevicePath(id));
        EXPECT_TRUE(device);
        return device;
    }

    PxsimServer sim{GetParam()};
    std::unique_ptr<dovrane::HidBus> bus = dovrane::CreateSimBus(sim.Endpoint(), dovrane::Log());
};

TEST_P(SimTransferLockTest, OpensOfOneRemoteTakeTurns)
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

TEST_P(SimTransferLockTest, OtherRemotesDoNotWait)
{
    auto px10 = Open(sim.Plug("px10"));
    auto px20 = Open(sim.Plug("px20"));
    ASSERT_TRUE(px10 && px20);
    const dovrane::TransferLock held = px10->LockForTransfer(0);
    ASSERT_EQ(held.Result(), TransferLockResult::Taken);
    EXPECT_EQ(px20->LockForTransfer(0).Result(), TransferLockResult::Taken);
}

INSTANTIATE_TEST_SUITE_P(Transports, SimTransferLockTest,
                         ::testing::Values(PxsimTransport::UnixSocket, PxsimTransport::Tcp),
                         [](const auto &info) { return std::string(TransportName(info.param)); });

}  // namespace
