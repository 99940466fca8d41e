// Why a call failed: the exports answer 0 as always, and the library keeps
// the cause (with the platform's error where there is one) for each way a
// transfer or an open can fail.
#include "key_data_frames.h"
#include "library_fixture.h"

#include <array>
#include <cerrno>

#include "last_error.h"
#include <cstring>
#include <functional>
#include <set>

namespace dovrane::testing {
namespace {

using Block = std::array<uint8_t, 16>;

const Block kBlock = {0x00, 0x01, 0x06, 0x00, 0x07, 0x45, 0x01, 0x00, 0x08, 0x00, 0x09, 0x04, 0xF0, 0x28, 0x00, 0x00};

// Copies the fixed-size report into a Bytes value, whose length can change; the rows for short
// answers need that.
Bytes GoodAnswer()
{
    const Report answer = BuildAnswer(kBlock.data());
    return Bytes(answer.begin(), answer.end());
}

// Applies one change to a fresh valid answer, so each row fails for that change alone and no row
// affects another.
Bytes Changed(std::function<void(Bytes &)> change)
{
    Bytes answer = GoodAnswer();
    change(answer);
    return answer;
}

enum class Call {
    Store,
    Fetch
};

// The script prepares the fake remote, call chooses the transfer, and the last two fields are the
// record the library must keep. An osError of 0 means that no platform error belongs to the cause.
struct CauseCase {
    const char *name;
    std::function<void(FakeRemote &)> script;
    Call call;
    Failure cause;
    int osError;
};

class FailureCause : public LibraryTest, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(FailureCause, IsKeptBesideTheZeroAnswer)
{
    const CauseCase &c = GetParam();
    FakeRemote &remote = OpenRemote(0, "/dev/px10");
    // Runs after the open and before the transfer: the answer or fault has to be in place when the
    // library sends its request and waits.
    c.script(remote);
    // A copy, because kBlock is constant and ReadKeyData writes into the block it is given.
    Block block = kBlock;
    const BOOL result = c.call == Call::Store ? library.WriteKeyData(block.data()) : library.ReadKeyData(block.data());
    // Every failure looks the same in the return value, so LastFailure is the only way to tell
    // them apart.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(library.LastFailure().cause, c.cause) << Describe(library.LastFailure().cause);
    EXPECT_EQ(library.LastFailure().osError, c.osError);
}

// Lengths are chosen around the fields of the answer. Cut to 17 bytes, it ends just before the
// marker at 17 to 19; cut to 23, it has the marker but not the CRC at 23 and 24. Both are short
// answers, not a wrong marker or CRC. Byte 19 set to 0xFB spoils the marker, and flipping a bit of
// byte 23 spoils only the CRC. An answer that comes too late counts as no answer.
INSTANTIATE_TEST_SUITE_P(
    Transfers, FailureCause,
    ::testing::Values(CauseCase{"send_failed",
                                [](FakeRemote &r) {
                                    r.sendFails = true;
                                    r.sendErrno = EPIPE;
                                },
                                Call::Store, Failure::SendFailed, EPIPE},
                      CauseCase{"no_answer", [](FakeRemote &) {}, Call::Fetch, Failure::NoAnswer, 0},
                      CauseCase{"answer_after_the_wait", [](FakeRemote &r) { r.AnswerNextLate(GoodAnswer()); },
                                Call::Store, Failure::NoAnswer, 0},
                      CauseCase{"short_answer_without_acknowledgement",
                                [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a.resize(17); })); },
                                Call::Store, Failure::ShortAnswer, 0},
                      CauseCase{"short_answer_without_crc",
                                [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a.resize(23); })); },
                                Call::Fetch, Failure::ShortAnswer, 0},
                      CauseCase{"wrong_acknowledgement",
                                [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[19] = 0xFB; })); },
                                Call::Fetch, Failure::WrongAcknowledgement, 0},
                      CauseCase{"crc_mismatch",
                                [](FakeRemote &r) { r.AnswerNext(Changed([](Bytes &a) { a[23] ^= 0x01; })); },
                                Call::Fetch, Failure::CrcMismatch, 0},
                      CauseCase{"device_gone",
                                [](FakeRemote &r) {
                                    // A read that fails is kept apart from a wait that runs out:
                                    // this one gives DeviceGone with the platform's error, whereas
                                    // silence gives NoAnswer with 0.
                                    r.forcedReadResult = ReadResult::Failed;
                                    r.readErrno = ENODEV;
                                },
                                Call::Fetch, Failure::DeviceGone, ENODEV}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryTest, NoDeviceOpenIsTheCauseBeforeAnyOpen)
{
    Block block = kBlock;
    EXPECT_EQ(library.ReadKeyData(block.data()), 0);
    EXPECT_EQ(library.LastFailure().cause, Failure::NoDeviceOpen);
    EXPECT_EQ(library.LastFailure().osError, 0);
}

TEST_F(LibraryTest, NoBlockIsTheCauseOfANullBlock)
{
    // With a device open, NoDeviceOpen is ruled out and the null block is the only possible cause.
    OpenRemote(0, "/dev/px10");
    EXPECT_EQ(library.WriteKeyData(nullptr), 0);
    EXPECT_EQ(library.LastFailure().cause, Failure::NoBlock);
}

TEST_F(LibraryTest, RefusedOpenKeepsThePlatformsError)
{
    FakeInterface iface = RemoteInterface(1, "/dev/locked");
    iface.ioOpenErrno = EACCES;
    bus.Add(iface);
    ASSERT_EQ(library.EnumDevice(1), 1);
    EXPECT_EQ(library.OpenDevice(1, 0), 0);
    // The platform's error and the library's own record must both hold EACCES. It is read here
    // before LastFailure is called.
    EXPECT_EQ(CaptureLastError(), EACCES) << "the program still reads the open's error";
    EXPECT_EQ(library.LastFailure().cause, Failure::OpenFailed);
    EXPECT_EQ(library.LastFailure().osError, EACCES);
}

TEST_F(LibraryTest, ASuccessClearsTheLastCause)
{
    FakeRemote &remote = OpenRemote(0, "/dev/px10");
    Block block{};
    // No answer is scripted yet, so this read fails and leaves a cause for the later success to
    // clear.
    ASSERT_EQ(library.ReadKeyData(block.data()), 0);
    ASSERT_EQ(library.LastFailure().cause, Failure::NoAnswer);
    remote.AnswerNext(GoodAnswer());
    // The device is still open after the failed read, so the next transfer succeeds without
    // reopening it.
    EXPECT_EQ(library.ReadKeyData(block.data()), 1);
    EXPECT_EQ(library.LastFailure().cause, Failure::None);
}

// --- the texts for people -------------------------------------------------------

const Failure kEveryCause[] = {Failure::None,        Failure::NoDeviceOpen,         Failure::NoBlock,
                               Failure::OpenFailed,  Failure::SendFailed,           Failure::NoAnswer,
                               Failure::ShortAnswer, Failure::WrongAcknowledgement, Failure::CrcMismatch,
                               Failure::DeviceGone,  Failure::RemoteBusy,           Failure::LockFailed};

TEST(FailureText, EveryCauseHasItsOwnText)
{
    std::set<std::string> texts;
    // The array is kept by hand, so a new Failure value is covered only once it has been added
    // there.
    for (Failure cause : kEveryCause) {
        const std::string text = Describe(cause);
        EXPECT_FALSE(text.empty());
        // A cause must not share this general text, which would tell the user nothing about what
        // went wrong.
        EXPECT_NE(text, "unknown failure");
        texts.insert(text);
    }
    // The set drops duplicates: twelve causes must leave twelve texts, and two causes with the
    // same wording would leave eleven.
    EXPECT_EQ(texts.size(), std::size(kEveryCause));
    EXPECT_STREQ(Describe(Failure::NoAnswer), "no answer within 3 s");
    EXPECT_STREQ(Describe(Failure::RemoteBusy), "the remote is busy with another program");
}

TEST(FailureText, NamesThePlatformsErrorWhereThereIsOne)
{
    // The platform's text follows in parentheses when osError is set. With 0, as in the next
    // check, the cause stands alone without empty parentheses.
    EXPECT_EQ((FailureRecord{Failure::SendFailed, EPIPE}).Describe(),
              std::string("the request could not be sent (") + LastErrorText(EPIPE) + ")");
    EXPECT_EQ((FailureRecord{Failure::NoAnswer, 0}).Describe(), "no answer within 3 s");
}

}  // namespace
}  // namespace dovrane::testing
