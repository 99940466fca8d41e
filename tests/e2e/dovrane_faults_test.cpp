// Each pxsim fault through Dovrane's exports, with the result the program sees.
#include "crc16.h"
#include "e2e_fixture.h"
#include "fault_cases.h"
#include "../support/remote_test_values.h"

#include <chrono>
#include <thread>
#include <tuple>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint8_t kUntouched = 0xAA;

class DovraneFaultTest : public DovraneAgainstPxsim,
                         public ::testing::TestWithParam<std::tuple<PxsimTransport, FaultCase>> {
protected:
    void SetUp() override { Start(std::get<0>(GetParam())); }
    void TearDown() override { Finish(); }
};

// Each fault gives its result at once, leaves the caller's block untouched
// when the fetch fails, and the next exchange after the fault is clean.
TEST_P(DovraneFaultTest, GivesExpectedResultAndNextCallIsClean)
{
    const FaultCase &c = std::get<1>(GetParam());
    std::string id = sim->Plug("px10");
    OpenFirst(0);
    sim->SetFault(id, c.fault);

    KeyBlock block;
    block.fill(kUntouched);
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), c.readResult);
    if (c.readResult == 0) {
        KeyBlock untouched;
        untouched.fill(kUntouched);
        EXPECT_EQ(block, untouched);
    }
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), c.writeResult);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(sim->Keys(id), c.stores ? kCustomBlock : kPx10Factory);

    sim->SetFault(id, "none");
    KeyBlock after{};
    ASSERT_EQ(dovrane->ReadKeyData(after.data()), 1);
    EXPECT_EQ(Hex(after), c.stores ? kCustomBlock : kPx10Factory);
}

INSTANTIATE_TEST_SUITE_P(Faults, DovraneFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kTransports), ::testing::ValuesIn(kImmediateFaults)),
                         [](const auto &info) {
                             return TransportName(std::get<0>(info.param)) + std::string("_") +
                                    FaultTestName(std::get<1>(info.param));
                         });

// With its CRC bytes in request order, a fetch answer fails unless both CRC
// bytes are equal, when either order reads the same.
TEST_P(DovraneE2ETest, SwappedCrcPassesOnlyWhenBothBytesAreEqual)
{
    KeyBlock symmetric = BlockFromHex(kCustomBlock);
    const uint16_t crc = velorin_test::MakeCrcSymmetric(symmetric, pxsim::Crc16Cms);
    ASSERT_EQ(crc >> 8, crc & 0xFF);
    std::string id = sim->Plug("px10");
    OpenFirst(0);
    sim->SetFault(id, "crc-swapped");
    KeyBlock block{};
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);  // the factory block's CRC 0x7819
    sim->SetKeys(id, Hex(symmetric));
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(block, symmetric);
}

// The device goes away while the request waits: both calls fail at once and
// the next enumeration no longer lists it.
TEST_P(DovraneE2ETest, UnplugOnRequestFailsAtOnceAndDropsTheRemote)
{
    std::string id = sim->Plug("px10");
    OpenFirst(0);
    sim->SetFault(id, "unplug-on-request");
    KeyBlock block;
    block.fill(kUntouched);
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(block[0], kUntouched);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 0);
    EXPECT_EQ(dovrane->EnumDevice(0), 0);
    EXPECT_EQ(dovrane->IsPluginDevice(0), 0);
}

// No answer: each call gives 0 after the 3 s wait, and the next call starts
// with nothing pending.
TEST_P(DovraneE2ETest, SilentRemoteTimesOutAfterThreeSeconds)
{
    std::string id = sim->Plug("px20");
    OpenFirst(1);
    sim->SetFault(id, "silent");
    KeyBlock block;
    block.fill(kUntouched);
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    auto waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(2900));
    EXPECT_LT(waited, milliseconds(4000));
    EXPECT_EQ(block[5], kUntouched);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    start = Clock::now();
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 0);
    waited = Clock::now() - start;
    EXPECT_GE(waited, milliseconds(2900));
    EXPECT_LT(waited, milliseconds(4000));
    EXPECT_EQ(sim->Keys(id), kPx20Factory);  // a silent remote does not act

    sim->SetFault(id, "none");
    start = Clock::now();
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(Hex(block), kPx20Factory);
}

// An answer that comes after the wait is not taken as the answer to the next
// request: the next fetch returns what the remote holds now.
TEST_P(DovraneE2ETest, LateAnswerIsNotTakenByNextRequest)
{
    std::string id = sim->Plug("px10");
    OpenFirst(0);
    sim->SetFault(id, "late=3300");
    KeyBlock block{};
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    EXPECT_GE(Clock::now() - start, milliseconds(2900));
    // Let the stale answer (the factory block) arrive and wait in the queue.
    std::this_thread::sleep_until(start + milliseconds(3600));
    sim->SetKeys(id, kCustomBlock);
    sim->SetFault(id, "none");
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock);
    EXPECT_EQ(sim->Log(id).size(), 2u);
}

}  // namespace
