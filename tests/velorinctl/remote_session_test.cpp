// The tool's verified store over a scripted remote: success only when the
// remote answers with the very block; otherwise the message says what it holds.
#include "fake_hid_bus.h"
#include "key_data_crc.h"
#include "remote_session.h"

#include <gtest/gtest.h>

namespace {

using dovrane::testing::Bytes;
using dovrane::testing::FakeHidBus;
using dovrane::testing::RemoteInterface;

constexpr std::size_t kAnswerSize = 25;
constexpr std::size_t kAckOffset = 17;
constexpr std::size_t kCrcLowOffset = 23;

// An answer carrying `block`, acknowledged or refused.
Bytes Answer(const KeyDataBlock &block, bool acknowledged)
{
    Bytes answer(kAnswerSize, 0);
    std::copy(block.begin(), block.end(), answer.begin() + 1);
    answer[kAckOffset] = 0x1B;
    answer[kAckOffset + 1] = 0x00;
    answer[kAckOffset + 2] = acknowledged ? 0xFA : 0xFB;
    const uint16_t crc = dovrane::CalcCrc16(block.data());
    answer[kCrcLowOffset] = static_cast<uint8_t>(crc & 0xFF);
    answer[kCrcLowOffset + 1] = static_cast<uint8_t>(crc >> 8);
    return answer;
}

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

    const KeyDataBlock wanted = DefaultKeyDataBlock(Model::Px20);
    const KeyDataBlock old = DefaultKeyDataBlock(Model::Px10);
    auto &remote = bus.Remote("remote-1");
    remote.AnswerNext(Answer(c.holdsTheNewBlock ? wanted : old, c.storeAcknowledged));
    if (c.readBackAnswers) remote.AnswerNext(Answer(c.holdsTheNewBlock ? wanted : old, true));

    error.clear();
    EXPECT_EQ(session.WriteVerified(wanted, error), c.succeeds);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    ASSERT_EQ(remote.sentReports.size(), 2u) << "a store, then a fetch";
    EXPECT_EQ(remote.sentReports[1][2], 0x02);
}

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

}  // namespace
