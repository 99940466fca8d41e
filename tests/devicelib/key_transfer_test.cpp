// Storing and fetching the key data block: the exact requests, every way an
// exchange can fail, and a late answer that must not be taken for the next.
#include "key_data_crc.h"
#include "key_data_frames.h"
#include "library_fixture.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>

namespace dovrane::testing {
namespace {

using Block = std::array<uint8_t, 16>;

// A block whose CRC bytes differ, so that a swapped order is caught.
Block SampleBlock(uint8_t seed)
{
    // The bytes rise by 7 from the seed: 0x11 gives 0x11, 0x18, 0x1F and so on up to 0x7A. Neither
    // seed used here, 0x11 or 0x40, wraps past 0xFF.
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(seed + 7 * i);
    }
    const uint16_t crc = CalcCrc16(block.data());
    // Equal CRC bytes would turn the crc_in_request_order case into a plain good answer, because
    // swapping them changes nothing. The check runs for each seed, so a new one cannot weaken that
    // case unnoticed.
    EXPECT_NE(crc >> 8, crc & 0xFF) << "pick another seed";
    return block;
}

Bytes AnswerCarrying(const Block &block)
{
    // The answer is copied into Bytes so that a test can overwrite single bytes or cut the report
    // short before queueing it.
    const Report answer = BuildAnswer(block.data());
    return Bytes(answer.begin(), answer.end());
}

const Block kStoredBlock = SampleBlock(0x11);
// No sample block contains this value: seed 0x11 spans 0x11 to 0x7A and seed 0x40 spans 0x40 to
// 0xA9. A byte copied from either therefore always shows up against the fill.
constexpr uint8_t kUntouched = 0xEE;

class KeyTransfer : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // The pointer is borrowed from the fixture's bus. The device is already enumerated and
        // open when a test body starts, so the steps it checks belong to the transfer calls.
        remote = &OpenRemote(0, "/dev/px10");
    }
    FakeRemote *remote = nullptr;
};

// --- exact requests ---------------------------------------------------------

TEST_F(KeyTransfer, StoreOfEmptyBlockSendsTheKnownReport)
{
    // The answer carries a different block from the one stored. A store looks only at the
    // acknowledgement bytes, so this still counts as success.
    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    const Block zeros{};
    EXPECT_EQ(library.WriteKeyData(zeros.data()), 1);
    // Seven header bytes, then the CRC of sixteen zero bytes, 0x7D0F, with its high byte first.
    // The resize to 25 adds the block itself, 16 zeros at positions 9 to 24.
    Bytes expected = {0x00, 0x1B, 0x01, 0x00, 0x00, 0x10, 0x10, 0x7D, 0x0F};
    expected.resize(25, 0x00);
    ASSERT_EQ(remote->sentReports.size(), 1U);
    EXPECT_EQ(remote->sentReports[0], expected);
}

TEST_F(KeyTransfer, StoreSendsTheCallersBlockWithItsCrcHighByteFirst)
{
    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), 1);
    ASSERT_EQ(remote->sentReports.size(), 1U);
    const Bytes &sent = remote->sentReports[0];
    // This has to be an ASSERT: the comparison below reads positions 9 to 24 and would run off the
    // end of a shorter report.
    ASSERT_EQ(sent.size(), 25U);
    EXPECT_TRUE(std::equal(kStoredBlock.begin(), kStoredBlock.end(), sent.begin() + 9));
    const uint16_t crc = Crc16Cms(kStoredBlock.data(), kStoredBlock.size());
    EXPECT_EQ(sent[7], crc >> 8);
    EXPECT_EQ(sent[8], crc & 0xFF);
}

TEST_F(KeyTransfer, FetchSendsHeaderAndEighteenZeros)
{
    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    Block block{};
    EXPECT_EQ(library.ReadKeyData(block.data()), 1);
    // A fetch differs from a store in byte 2, 0x02 instead of 0x01. The CRC and block positions, 2
    // + 16 bytes, stay zero, since a request for data carries none.
    Bytes expected = {0x00, 0x1B, 0x02, 0x00, 0x00, 0x10, 0x10};
    expected.resize(25, 0x00);
    ASSERT_EQ(remote->sentReports.size(), 1U);
    EXPECT_EQ(remote->sentReports[0], expected);
}

TEST_F(KeyTransfer, FetchCopiesExactlyAnswerBytesOneToSixteen)
{
    Bytes answer = AnswerCarrying(kStoredBlock);
    answer[0] = 0x5A;  // report ID and bytes 20 to 22 are not part of the block
    answer[20] = answer[21] = answer[22] = 0x77;
    remote->AnswerNext(answer);

    // Two guard bytes stand on each side of the block: the call gets position 2, so it may fill 2
    // to 17, and 0, 1, 18 and 19 must keep the fill value.
    std::array<uint8_t, 20> buffer;
    buffer.fill(kUntouched);
    EXPECT_EQ(library.ReadKeyData(buffer.data() + 2), 1);
    EXPECT_TRUE(std::equal(kStoredBlock.begin(), kStoredBlock.end(), buffer.begin() + 2));
    EXPECT_EQ(buffer[0], kUntouched);
    EXPECT_EQ(buffer[1], kUntouched);
    EXPECT_EQ(buffer[18], kUntouched) << "nothing written past the 16 bytes";
    EXPECT_EQ(buffer[19], kUntouched);
}

// --- every outcome of one exchange ----------------------------------------------

struct ExchangeCase {
    const char *name;
    // Prepares the fake remote and must run before the library call, which consumes what was
    // scripted.
    std::function<void(FakeRemote &)> script;
    // The two results differ where the acknowledgement bytes are right but the block or its CRC is
    // not: the store succeeds and the fetch fails.
    BOOL storeResult;
    BOOL fetchResult;
    // False only when the send itself fails; there is then no answer to wait for and the read step
    // must be missing.
    bool readIssued;
};

Bytes Changed(std::function<void(Bytes &)> change)
{
    Bytes answer = AnswerCarrying(kStoredBlock);
    change(answer);
    return answer;
}

class ExchangeOutcome : public KeyTransfer, public ::testing::WithParamInterface<ExchangeCase> {
protected:
    // One send, at most one read with the full wait, stale input dropped
    // before the send, all of it under the transfer lock, which is given back
    // however the exchange ended.
    void ExpectOneExchange()
    {
        const ExchangeCase &c = GetParam();
        // The order matters as much as the steps. Discarding after the send could drop the real
        // answer, and discarding before the lock could drop input that belongs to another
        // program's exchange.
        const std::vector<std::string> expectedSteps =
            c.readIssued ? std::vector<std::string>{"lock", "discard", "send", "read", "unlock"}
                         : std::vector<std::string>{"lock", "discard", "send", "unlock"};
        EXPECT_EQ(remote->steps, expectedSteps);
        EXPECT_EQ(remote->lockWaitsMs, std::vector<int>{5000});
        EXPECT_EQ(remote->sentReports.size(), 1U);
        // The loop passes on an empty list, which is right when no read was issued. How many reads
        // took place is settled by the step list above.
        for (int wait : remote->readWaitsMs) {
            EXPECT_EQ(wait, 3000);
        }
    }
};

TEST_P(ExchangeOutcome, Store)
{
    GetParam().script(*remote);
    EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), GetParam().storeResult);
    ExpectOneExchange();
}

TEST_P(ExchangeOutcome, FetchFillsTheBlockOnlyOnSuccess)
{
    GetParam().script(*remote);
    Block block;
    // The fill lets the failure branch detect even a partial write, which a zeroed block could
    // hide.
    block.fill(kUntouched);
    const BOOL result = library.ReadKeyData(block.data());
    EXPECT_EQ(result, GetParam().fetchResult);
    ExpectOneExchange();
    if (result == 1) {
        EXPECT_EQ(block, kStoredBlock);
    } else {
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == kUntouched; }))
            << "the caller's block is untouched on failure";
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeyData, ExchangeOutcome,
    ::testing::Values(
        ExchangeCase{"acknowledged", [](FakeRemote &r) { r.AnswerNext(AnswerCarrying(kStoredBlock)); }, 1, 1, true},
        ExchangeCase{"send_fails", [](FakeRemote &r) { r.sendFails = true; }, 0, 0, false},
        ExchangeCase{"read_fails",
                     [](FakeRemote &r) {
                         // A good answer is queued as well, so the failure can only come from the
                         // read result and not from a silent remote.
                         r.AnswerNext(AnswerCarrying(kStoredBlock));
                         r.forcedReadResult = ReadResult::Failed;
                     },
                     0, 0, true},
        ExchangeCase{"no_answer_within_wait", [](FakeRemote &) {}, 0, 0, true},
        ExchangeCase{"answer_after_wait", [](FakeRemote &r) { r.AnswerNextLate(AnswerCarrying(kStoredBlock)); }, 0, 0,
                     true},
        ExchangeCase{"ack_last_byte_wrong",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[19] = 0xFB; })); }, 0, 0, true},
        ExchangeCase{"ack_first_byte_wrong",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[17] = 0x1C; })); }, 0, 0, true},
        ExchangeCase{"ack_middle_byte_wrong",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[18] = 0x01; })); }, 0, 0, true},
        ExchangeCase{"crc_wrong", [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[23] ^= 0x01; })); }, 1, 0,
                     true},
        ExchangeCase{"crc_in_request_order",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { std::swap(a[23], a[24]); })); }, 1, 0,
                     true},
        ExchangeCase{"block_damaged", [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[5] ^= 0x80; })); }, 1,
                     0, true},
        // Bytes not delivered read as zero.
        ExchangeCase{"short_report_without_markers",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a.resize(17); })); }, 0, 0, true},
        ExchangeCase{"short_report_without_crc",
                     [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a.resize(23); })); }, 1, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeyTransfer, StoreAcceptsAnyCrcAndAnyBlockInItsAnswer)
{
    // The answer's block stays all zero, whose CRC is 0x7D0F, so none of these three values
    // matches it. Each round queues one answer for one store.
    for (const uint16_t crc : {0x0000, 0xFFFF, 0x1234}) {
        Bytes answer(25, 0x00);
        answer[17] = 0x1B;
        answer[19] = 0xFA;
        answer[23] = static_cast<uint8_t>(crc & 0xFF);
        answer[24] = static_cast<uint8_t>(crc >> 8);
        remote->AnswerNext(answer);
        EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), 1) << "crc " << crc;
    }
}

TEST_F(KeyTransfer, FetchAcceptsCrcInEitherOrderOnlyWhenBothBytesAreEqual)
{
    // Find a block whose CRC has equal bytes: request and answer order then agree.
    Block block{};
    uint16_t crc = CalcCrc16(block.data());
    // The search counts v through the first two block bytes, low byte first, until both CRC bytes
    // agree. The zero block it starts from has 0x7D and 0x0F, so at least one round runs. The
    // ASSERT ends the search after 65536 values instead of letting it repeat for ever.
    for (int v = 0; (crc >> 8) != (crc & 0xFF); ++v) {
        ASSERT_LT(v, 1 << 16);
        block[0] = static_cast<uint8_t>(v);
        block[1] = static_cast<uint8_t>(v >> 8);
        crc = CalcCrc16(block.data());
    }
    Bytes answer = AnswerCarrying(block);
    // The swap leaves the answer as it was, since both bytes are equal; the fetch therefore has no
    // way to see the wrong order.
    std::swap(answer[23], answer[24]);
    remote->AnswerNext(answer);
    Block received{};
    EXPECT_EQ(library.ReadKeyData(received.data()), 1);
    EXPECT_EQ(received, block);
}

// Another program holds the remote (or it cannot be locked): nothing is
// sent, nothing is read, and the caller's block stays as it was.
struct LockCase {
    const char *name;
    TransferLockResult result;
    int error;
    Failure cause;
};

class TransferLockRefused : public KeyTransfer, public ::testing::WithParamInterface<LockCase> {
protected:
    void SetUp() override
    {
        // The device has to be opened first; the refusal is set only afterwards, so it meets the
        // transfer and not the set-up.
        KeyTransfer::SetUp();
        remote->lockResult = GetParam().result;
        remote->lockErrno = GetParam().error;
        // A valid answer is ready, so a call that ignored the refused lock would succeed and be
        // caught.
        remote->AnswerNext(AnswerCarrying(kStoredBlock));
    }
    void ExpectNothingSent()
    {
        // No "unlock" may follow: a lock that was never obtained must not be given back. The
        // missing "discard" shows that the other program's input is left alone too.
        EXPECT_EQ(remote->steps, std::vector<std::string>{"lock"});
        EXPECT_EQ(library.LastFailure().cause, GetParam().cause);
        EXPECT_EQ(library.LastFailure().osError, GetParam().error);
    }
};

TEST_P(TransferLockRefused, Store)
{
    EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), 0);
    ExpectNothingSent();
}

TEST_P(TransferLockRefused, Fetch)
{
    Block block;
    block.fill(kUntouched);
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    ExpectNothingSent();
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == kUntouched; }));
}

INSTANTIATE_TEST_SUITE_P(KeyData, TransferLockRefused,
                         ::testing::Values(LockCase{"busy", TransferLockResult::Busy, 0, Failure::RemoteBusy},
                                           LockCase{"lock_failed", TransferLockResult::Failed, ENOLCK,
                                                    Failure::LockFailed}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeyTransfer, BusyRemoteServesTheNextCallOnceFree)
{
    remote->lockResult = TransferLockResult::Busy;
    Block block{};
    ASSERT_EQ(library.ReadKeyData(block.data()), 0);
    // The device is not reopened in between: a refused lock must leave the library's handle
    // usable. The success must also clear the earlier cause, as the last check shows.
    remote->lockResult = TransferLockResult::Taken;
    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    EXPECT_EQ(library.ReadKeyData(block.data()), 1);
    EXPECT_EQ(block, kStoredBlock);
    EXPECT_EQ(library.LastFailure().cause, Failure::None);
}

TEST_F(KeyTransfer, NullBlockFailsWithoutSending)
{
    // With an answer waiting, a zero result can only come from the null check.
    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    EXPECT_EQ(library.WriteKeyData(nullptr), 0);
    EXPECT_EQ(library.ReadKeyData(nullptr), 0);
    EXPECT_TRUE(remote->sentReports.empty());
}

TEST_F(KeyTransfer, NothingIsSentWithoutAnOpenDevice)
{
    library.CloseDevice();
    Block block;
    block.fill(kUntouched);
    EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), 0);
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    // Not even the lock is asked for. The bus keeps the fake remote after the close, so its record
    // can still be read.
    EXPECT_TRUE(remote->steps.empty());
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == kUntouched; }));
}

TEST_F(LibraryTest, NothingIsSentRightAfterLoad)
{
    // This uses the plain fixture, where nothing was listed or opened, so neither call may reach
    // the bus at all.
    Block block{};
    EXPECT_EQ(library.WriteKeyData(block.data()), 0);
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    EXPECT_TRUE(bus.calls.empty());
}

// --- late answers --------------------------------------------------------------

// An answer that arrives after its wait stays queued on the device. The next
// exchange must not take it for its own answer.
TEST_F(KeyTransfer, LateFetchAnswerIsNotTakenForTheNextFetch)
{
    // The stale block is valid in itself, with good acknowledgement bytes and CRC, but differs
    // from kStoredBlock. Only the discard before the next send keeps it out, and the final
    // comparison would show it if it got through.
    const Block stale = SampleBlock(0x40);
    remote->AnswerNextLate(AnswerCarrying(stale));
    Block block{};
    ASSERT_EQ(library.ReadKeyData(block.data()), 0);
    ASSERT_EQ(remote->inputQueue.size(), 1U) << "the late answer is now queued";

    remote->AnswerNext(AnswerCarrying(kStoredBlock));
    EXPECT_EQ(library.ReadKeyData(block.data()), 1);
    EXPECT_EQ(block, kStoredBlock);
}

TEST_F(KeyTransfer, LateStoreAnswerIsNotTakenForAFetchThatGetsNoAnswer)
{
    // The late answer to the store would pass every check a fetch makes. The fetch gets no answer
    // of its own, so anything but a failure means the old report was used.
    remote->AnswerNextLate(AnswerCarrying(SampleBlock(0x40)));
    ASSERT_EQ(library.WriteKeyData(kStoredBlock.data()), 0);

    Block block;
    block.fill(kUntouched);
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == kUntouched; }));
}

TEST_F(KeyTransfer, LateFetchAnswerIsNotTakenForTheNextStoresAcknowledgement)
{
    // A store accepts any block and any CRC, so a leftover fetch answer would look like a perfect
    // acknowledgement and report a write that the remote never confirmed.
    remote->AnswerNextLate(AnswerCarrying(kStoredBlock));
    Block block{};
    ASSERT_EQ(library.ReadKeyData(block.data()), 0);
    EXPECT_EQ(library.WriteKeyData(kStoredBlock.data()), 0) << "the remote never acknowledged this store";
}

TEST_F(KeyTransfer, EveryCallWaitsTheFullAnswerWaitOnce)
{
    Block block{};
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    EXPECT_EQ(library.WriteKeyData(block.data()), 0);
    // One entry for each call: a silent remote is not asked again, and a failed call does not
    // shorten the wait of the next.
    EXPECT_EQ(remote->readWaitsMs, (std::vector<int>{3000, 3000}));
}

}  // namespace
}  // namespace dovrane::testing
