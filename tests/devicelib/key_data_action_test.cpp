// One action of several transfers under one hold of the remote's transfer
// lock: the lock is taken once for all of them and given back at the end, on
// a close, or when the library goes; a hold that cannot be had is refused and
// recorded like a refused transfer.
#include "key_data_frames.h"
#include "library_fixture.h"

#include <array>
#include <cerrno>

namespace dovrane::testing {
namespace {

using Block = std::array<uint8_t, 16>;
using Steps = std::vector<std::string>;

const Block kBlock = {0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00, 0x4B, 0x00, 0x51, 0x00, 0x52};

Bytes Answer()
{
    const Report answer = BuildAnswer(kBlock.data());
    return Bytes(answer.begin(), answer.end());
}

const Steps kTransfer = {"discard", "send", "read"};

Steps Join(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const Steps &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class KeyDataActionTest : public LibraryTest {
protected:
    void SetUp() override { remote = &OpenRemote(0, "/dev/px10"); }

    // A fetch, a store and the store's read back, as a set does.
    void FetchStoreReadBack()
    {
        for (int i = 0; i < 3; ++i)
            remote->AnswerNext(Answer());
        Block block{};
        EXPECT_EQ(library.ReadKeyData(block.data()), 1);
        EXPECT_EQ(library.WriteKeyData(kBlock.data()), 1);
        EXPECT_EQ(library.ReadKeyData(block.data()), 1);
    }

    FakeRemote *remote = nullptr;
};

TEST_F(KeyDataActionTest, TransfersUnderAHoldTakeTheLockOnce)
{
    ASSERT_EQ(library.BeginKeyDataAction(), 1);
    EXPECT_TRUE(library.ActionHeld());
    FetchStoreReadBack();
    EXPECT_EQ(remote->steps, Join({{"lock"}, kTransfer, kTransfer, kTransfer})) << "held across all three";
    library.EndKeyDataAction();
    EXPECT_EQ(remote->steps.back(), "unlock");
    EXPECT_FALSE(library.ActionHeld());
    EXPECT_EQ(remote->lockWaitsMs, std::vector<int>{kTransferLockWaitMs});

    remote->steps.clear();
    remote->AnswerNext(Answer());
    EXPECT_EQ(library.WriteKeyData(kBlock.data()), 1);
    EXPECT_EQ(remote->steps, Join({{"lock"}, kTransfer, {"unlock"}})) << "after the action, a turn per transfer again";
}

TEST_F(KeyDataActionTest, HoldsNestAndTheOutermostGivesTheLockBack)
{
    ASSERT_EQ(library.BeginKeyDataAction(), 1);
    ASSERT_EQ(library.BeginKeyDataAction(), 1);
    library.EndKeyDataAction();
    FetchStoreReadBack();
    EXPECT_EQ(remote->steps, Join({{"lock"}, kTransfer, kTransfer, kTransfer})) << "still held by the outer action";
    library.EndKeyDataAction();
    EXPECT_EQ(remote->steps.back(), "unlock");
    library.EndKeyDataAction();
    EXPECT_EQ(std::count(remote->steps.begin(), remote->steps.end(), "unlock"), 1) << "an end too many does nothing";
}

TEST_F(KeyDataActionTest, TheGuardEndsItsHoldWhenItGoes)
{
    {
        const KeyDataAction action(library);
        EXPECT_TRUE(action.Held());
        FetchStoreReadBack();
    }
    EXPECT_EQ(remote->steps, Join({{"lock"}, kTransfer, kTransfer, kTransfer, {"unlock"}}));
}

TEST_F(KeyDataActionTest, ClosingTheRemoteGivesTheLockBackBeforeItsHandleCloses)
{
    ASSERT_EQ(library.BeginKeyDataAction(), 1);
    library.CloseDevice();
    EXPECT_EQ(remote->steps, (Steps{"lock", "unlock"}));
    EXPECT_EQ(remote->handlesAtUnlock, std::vector<int>{1}) << "the lock goes while the handle it was taken on is open";
    EXPECT_EQ(remote->openHandles, 0);
    EXPECT_FALSE(library.ActionHeld());

    // The hold went with the remote: an end meant for it leaves the next one alone.
    ASSERT_EQ(library.OpenDevice(0, 0), 1);
    library.EndKeyDataAction();
    remote->steps.clear();
    remote->AnswerNext(Answer());
    EXPECT_EQ(library.WriteKeyData(kBlock.data()), 1);
    EXPECT_EQ(remote->steps, Join({{"lock"}, kTransfer, {"unlock"}}));
}

TEST_F(KeyDataActionTest, TheLibraryGoingGivesTheLockBack)
{
    {
        Library own(bus);
        ASSERT_EQ(own.EnumDevice(0), 1);
        ASSERT_EQ(own.OpenDevice(0, 0), 1);
        ASSERT_EQ(own.BeginKeyDataAction(), 1);
        remote->steps.clear();
    }
    EXPECT_EQ(remote->steps, Steps{"unlock"});
}

TEST_F(KeyDataActionTest, BeginWithoutAnOpenRemoteFails)
{
    library.CloseDevice();
    remote->steps.clear();
    EXPECT_EQ(library.BeginKeyDataAction(), 0);
    EXPECT_EQ(library.LastFailure().cause, Failure::NoDeviceOpen);
    EXPECT_FALSE(library.ActionHeld());
    EXPECT_TRUE(remote->steps.empty()) << "no lock is asked for";
    const KeyDataAction action(library);
    EXPECT_FALSE(action.Held());
}

// Another program keeps the remote, or the platform cannot lock it: the hold
// is refused with the cause a transfer would record, and the transfers that
// follow each wait for their own turn.
struct RefusedCase {
    const char *name;
    TransferLockResult result;
    int error;
    Failure cause;
};

class RefusedHold : public KeyDataActionTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedHold, IsRecordedAndLeavesEachTransferItsOwnTurn)
{
    remote->lockResult = GetParam().result;
    remote->lockErrno = GetParam().error;
    EXPECT_EQ(library.BeginKeyDataAction(), 0);
    EXPECT_EQ(library.LastFailure().cause, GetParam().cause);
    EXPECT_EQ(library.LastFailure().osError, GetParam().error);
    EXPECT_FALSE(library.ActionHeld());

    remote->lockResult = TransferLockResult::Taken;
    remote->steps.clear();
    FetchStoreReadBack();
    EXPECT_EQ(std::count(remote->steps.begin(), remote->steps.end(), "lock"), 3);
    EXPECT_EQ(std::count(remote->steps.begin(), remote->steps.end(), "unlock"), 3);
}

INSTANTIATE_TEST_SUITE_P(Hold, RefusedHold,
                         ::testing::Values(RefusedCase{"busy", TransferLockResult::Busy, 0, Failure::RemoteBusy},
                                           RefusedCase{"lock_failed", TransferLockResult::Failed, ENOLCK,
                                                       Failure::LockFailed}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dovrane::testing
