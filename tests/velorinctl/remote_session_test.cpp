// The tool's verified store over a scripted remote: success only when the
// remote answers with the very block; otherwise the message says what it
// holds. A set's read, store and read back take one turn on the remote.
#include "fake_answer.h"
#include "fake_hid_bus.h"
#include "remote_session.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using dovrane::testing::Bytes;
using dovrane::testing::FakeHidBus;
using dovrane::testing::RemoteInterface;
using velorinctl_test::Answer;

// The first three flags script the remote, the last two fields are what WriteVerified must make of
// it. An empty says is found in any text, so that row leaves the message unchecked.
struct StoreCase {
    const char *name;
    bool storeAcknowledged;
    bool readBackAnswers;
    bool holdsTheNewBlock;
    bool succeeds;
    const char *says;
};

std::ostream &operator<<(std::ostream &os, const StoreCase &c)
{
    return os << c.name;
}

class VerifiedStoreTest : public ::testing::TestWithParam<StoreCase> {
protected:
    // Each member is made from the one before it, so the order of declaration matters: they are
    // built in this order and destroyed in reverse.
    FakeHidBus bus;
    dovrane::Library library{bus};
    velorinctl::RemoteSession session{library};
};

TEST_P(VerifiedStoreTest, SucceedsOnlyWhenTheRemoteHoldsTheBlock)
{
    const StoreCase &c = GetParam();
    bus.Add(RemoteInterface(0, "remote-1"));
    std::string error;
    ASSERT_EQ(session.Open({}, error), velorinctl::RemoteSession::OpenResult::Opened) << error;

    // The defaults of two models serve as blocks that differ. The messages in the table spell out
    // the Px10 one as 00004E003E, so a change to those defaults must be made there too.
    const KeyDataBlock wanted = DefaultKeyDataBlock(Model::Px20);
    const KeyDataBlock old = DefaultKeyDataBlock(Model::Px10);
    auto &remote = bus.Remote("remote-1");
    // Answers are used in the order they are queued: this one meets the store, the next one the
    // read back. Without the second the remote falls silent after the store.
    remote.AnswerNext(Answer(c.holdsTheNewBlock ? wanted : old, c.storeAcknowledged));
    if (c.readBackAnswers) remote.AnswerNext(Answer(c.holdsTheNewBlock ? wanted : old, true));

    // Emptied so that only a message from the store can match below.
    error.clear();
    EXPECT_EQ(session.WriteVerified(wanted, error), c.succeeds);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The read back goes out even after a refused store, since only it can tell what the remote
    // holds. The check is fatal because the next line reads the second report.
    ASSERT_EQ(remote.sentReports.size(), 2u) << "a store, then a fetch";
    EXPECT_EQ(remote.sentReports[1][2], 0x02);
}

// The acknowledgement alone decides nothing: an acknowledged store fails when the read back shows
// other keys or does not come. A refused one fails even when the block is held, and its message
// then says so.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VerifiedStoreTest,
    ::testing::Values(
        StoreCase{"AcknowledgedAndHeld", true, true, true, true, ""},
        StoreCase{"AcknowledgedButNotHeld", true, true, false, false,
                  "the remote acknowledged the keys but holds others: 00004E003E"},
        StoreCase{"AcknowledgedThenSilent", true, false, true, false, "what it holds is unknown"},
        StoreCase{
            "RefusedButHeld", false, true, true, false,
            "the remote did not take the keys: the answer did not acknowledge the request; it holds them all the same"},
        StoreCase{"RefusedAndNotHeld", false, true, false, false, "; it holds 00004E003E"}),
    [](const auto &info) { return std::string(info.param.name); });

// The transfers of one action hold the remote's lock once, from before the
// first to after the last, so that no other program's store comes between
// them; a hold that cannot be had sends nothing and tells a busy remote apart.
class ActionTurnTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test meets the null remote
    // pointer.
    void SetUp() override
    {
        bus.Add(RemoteInterface(0, "remote-1"));
        std::string error;
        ASSERT_EQ(session.Open({}, error), velorinctl::RemoteSession::OpenResult::Opened) << error;
        remote = &bus.Remote("remote-1");
    }
    // Keeps the order and the repeats, so an action that let go between transfers would show lock,
    // unlock, lock, unlock.
    static std::vector<std::string> Locks(const std::vector<std::string> &steps)
    {
        std::vector<std::string> locks;
        for (const std::string &step : steps)
            if (step == "lock" || step == "unlock") locks.push_back(step);
        return locks;
    }

    FakeHidBus bus;
    dovrane::Library library{bus};
    velorinctl::RemoteSession session{library};
    // Points into the bus, which owns the remote.
    dovrane::testing::FakeRemote *remote = nullptr;
};

TEST_F(ActionTurnTest, UpdateReadsChangesStoresAndReadsBackInOneTurn)
{
    const KeyDataBlock old = DefaultKeyDataBlock(Model::Px10);
    // Differs from the old block in one byte, the same one the callback below sets.
    KeyDataBlock changed = old;
    changed[2] = 0x3A;
    remote->AnswerNext(Answer(old, true));
    remote->AnswerNext(Answer(changed, true));
    remote->AnswerNext(Answer(changed, true));

    KeyDataBlock block{};
    std::string error;
    EXPECT_TRUE(session.Update(
        block, [](KeyDataBlock &keys) { keys[2] = 0x3A; }, error))
        << error;
    // The caller gets back the block as changed, not as first read.
    EXPECT_EQ(block, changed);
    ASSERT_EQ(remote->sentReports.size(), 3u) << "fetch, store, fetch";
    EXPECT_EQ(remote->sentReports[1][2], 0x01) << "the store";
    // The block starts at byte 9 of the store report, so its byte 2 is byte 11 of the report.
    EXPECT_EQ(remote->sentReports[1][9 + 2], 0x3A) << "carries the changed block";
    EXPECT_EQ(Locks(remote->steps), (std::vector<std::string>{"lock", "unlock"}));
    // Locks drops the other steps, so these two checks are what shows that no transfer lies
    // outside the hold.
    EXPECT_EQ(remote->steps.front(), "lock");
    EXPECT_EQ(remote->steps.back(), "unlock");
}

TEST_F(ActionTurnTest, AVerifiedStoreTakesOneTurnForTheStoreAndItsReadBack)
{
    const KeyDataBlock wanted = DefaultKeyDataBlock(Model::Px20);
    remote->AnswerNext(Answer(wanted, true));
    remote->AnswerNext(Answer(wanted, true));
    std::string error;
    EXPECT_TRUE(session.WriteVerified(wanted, error)) << error;
    EXPECT_EQ(Locks(remote->steps), (std::vector<std::string>{"lock", "unlock"}));
}

struct RefusedTurnCase {
    const char *name;
    dovrane::TransferLockResult result;
    bool busy;
};

std::ostream &operator<<(std::ostream &os, const RefusedTurnCase &c)
{
    return os << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class RefusedTurnTest : public ActionTurnTest, public ::testing::WithParamInterface<RefusedTurnCase> {};

TEST_P(RefusedTurnTest, SendsNothing)
{
    remote->lockResult = GetParam().result;
    // Only a lock that failed carries a system error; a busy remote has none.
    remote->lockErrno = GetParam().busy ? 0 : ENOLCK;
    KeyDataBlock block{};
    std::string error;
    // The change must not be called, because without the hold no keys were read for it to work on.
    EXPECT_FALSE(session.Update(
        block, [](KeyDataBlock &) { ADD_FAILURE() << "nothing to change"; }, error));
    EXPECT_NE(error.find("cannot read the remote's keys"), std::string::npos) << error;
    EXPECT_EQ(session.FailedAsBusy(), GetParam().busy);
    EXPECT_FALSE(session.WriteVerified(block, error));
    EXPECT_NE(error.find("cannot store the keys"), std::string::npos) << error;
    EXPECT_EQ(session.FailedAsBusy(), GetParam().busy);
    // Looks back over both actions, the update and the store.
    EXPECT_TRUE(remote->sentReports.empty());
}

INSTANTIATE_TEST_SUITE_P(Holds, RefusedTurnTest,
                         ::testing::Values(RefusedTurnCase{"Busy", dovrane::TransferLockResult::Busy, true},
                                           RefusedTurnCase{"LockFailed", dovrane::TransferLockResult::Failed, false}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
