// The firmware's side of the wire: requests come and answers go without the
// report ID byte, 24 bytes each, and the remote answers each as it should,
// with its fault when told to show one (at once, or after some requests).
#include "remote_logic.h"

#include <gtest/gtest.h>

namespace {

using kernel_rig::Model;
using kernel_rig::RemoteLogic;

constexpr const char *kFetch = "1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// The custom block 00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00, CRC 30EB high byte first.
constexpr const char *kStoreCustom = "1B 01 00 00 10 10 30 EB 00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00";
constexpr const char *kStoreCustomCrcSwapped =
    "1B 01 00 00 10 10 EB 30 00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00";
constexpr const char *kCustomBlock = "000106000745010008000904F0280000";
constexpr const char *kPx10Block = "00004E003E0005004B00510052000000";

// The PX-10's factory block, its acknowledgement, and its CRC 7819 low byte first.
constexpr const char *kPx10Answer = "00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00 FA 00 00 00 19 78";
constexpr const char *kPx20Answer = "00 00 4B 00 4E 00 05 00 3E 00 52 00 51 00 00 00 1B 00 FA 00 00 00 D8 8F";
constexpr const char *kCustomAnswer = "00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00 1B 00 FA 00 00 00 EB 30";

std::vector<uint8_t> Bytes(const std::string &hex)
{
    return *pxsim::ParseHexBytes(hex, 64);
}

kernel_rig::Reply Send(RemoteLogic &remote, const std::string &hex)
{
    const std::vector<uint8_t> report = Bytes(hex);
    return remote.Receive(report.data(), report.size());
}

std::string AnswerOf(const kernel_rig::Reply &reply)
{
    return reply.answer ? pxsim::HexBytes(*reply.answer, true) : "(no answer)";
}

struct WireCase {
    const char *name;
    Model model;
    const char *fault;
    std::string request;
    std::string answer;  // "(no answer)" when none goes out
    const char *keysAfter;
    int delayMs = 0;
    bool unplug = false;
};

class AnswersOnTheWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(AnswersOnTheWire, AsTheRemoteDoes)
{
    const WireCase &c = GetParam();
    RemoteLogic remote(c.model);
    const auto fault = pxsim::ParseFault(c.fault);
    ASSERT_TRUE(fault) << c.fault;
    remote.SetFault(*fault);
    const kernel_rig::Reply reply = Send(remote, c.request);
    EXPECT_EQ(AnswerOf(reply), c.answer);
    EXPECT_EQ(reply.delayMs, c.delayMs);
    EXPECT_EQ(reply.unplug, c.unplug);
    EXPECT_EQ(pxsim::HexBytes(remote.Keys().data(), remote.Keys().size(), false), c.keysAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, AnswersOnTheWire,
    ::testing::Values(
        WireCase{"Px10Fetch", Model::Px10, "none", kFetch, kPx10Answer, kPx10Block},
        WireCase{"Px20Fetch", Model::Px20, "none", kFetch, kPx20Answer, "00004B004E0005003E00520051000000"},
        WireCase{"Store", Model::Px10, "none", kStoreCustom, kCustomAnswer, kCustomBlock},
        // Refused: the old block comes back with 0xFB and stays.
        WireCase{"StoreWithCrcLowByteFirst", Model::Px10, "none", kStoreCustomCrcSwapped,
                 "00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00 FB 00 00 00 19 78", kPx10Block},
        // A report with the ID byte still in front is 25 bytes on the wire: not the remote's.
        WireCase{"ReportIdOnTheWire", Model::Px10, "none", std::string("00 ") + kFetch, "(no answer)", kPx10Block},
        WireCase{"ShortRequest", Model::Px10, "none", std::string(kFetch).substr(0, 23 * 3 - 1), "(no answer)",
                 kPx10Block},
        WireCase{"Silent", Model::Px10, "silent", kStoreCustom, "(no answer)", kPx10Block},
        WireCase{"Late", Model::Px10, "late=1234", kFetch, kPx10Answer, kPx10Block, 1234},
        WireCase{"BadAck", Model::Px10, "bad-ack", kStoreCustom,
                 "00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00 1B 00 FB 00 00 00 EB 30", kCustomBlock},
        WireCase{"BadCrc", Model::Px10, "bad-crc", kFetch,
                 "00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00 FA 00 00 00 E6 87", kPx10Block},
        WireCase{"CrcSwapped", Model::Px10, "crc-swapped", kFetch,
                 "00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00 FA 00 00 00 78 19", kPx10Block},
        // The block and two of the three acknowledgement bytes: 18 bytes on the wire.
        WireCase{"Short", Model::Px10, "short", kFetch, "00 00 4E 00 3E 00 05 00 4B 00 51 00 52 00 00 00 1B 00",
                 kPx10Block},
        WireCase{"UnplugOnRequest", Model::Px10, "unplug-on-request", kStoreCustom, "(no answer)", kPx10Block, 0,
                 true}),
    [](const auto &info) { return std::string(info.param.name); });

// "fault silent after 1": the fetch before a store is answered, the store
// and what follows are not, and the block stays.
TEST(FaultAfterRequests, ShowsFromTheRequestAfterTheCountedOnes)
{
    RemoteLogic remote(Model::Px10);
    remote.SetFault(*pxsim::ParseFault("silent"), 1);
    EXPECT_EQ(pxsim::FormatFault(remote.CurrentFault()), "none");
    EXPECT_EQ(AnswerOf(Send(remote, kFetch)), kPx10Answer);
    EXPECT_EQ(AnswerOf(Send(remote, kStoreCustom)), "(no answer)");
    EXPECT_EQ(AnswerOf(Send(remote, kFetch)), "(no answer)");
    EXPECT_EQ(pxsim::FormatFault(remote.CurrentFault()), "silent");
    EXPECT_EQ(pxsim::HexBytes(remote.Keys().data(), remote.Keys().size(), false), kPx10Block);
}

TEST(FaultAfterRequests, ALaterFaultReplacesOneStillWaiting)
{
    RemoteLogic remote(Model::Px10);
    remote.SetFault(*pxsim::ParseFault("silent"), 1);
    remote.SetFault(*pxsim::ParseFault("none"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AnswerOf(Send(remote, kFetch)), kPx10Answer) << i;
}

}  // namespace
