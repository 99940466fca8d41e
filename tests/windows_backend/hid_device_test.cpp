// The overlapped report read of the Windows backend, over a local message
// pipe in the remote's place: a report waiting, one arriving during the wait,
// none at all (the read is cancelled before the call returns), one that
// comes between the given-up wait and the cancel, the other side going away,
// and devices whose reports are longer or shorter than the library's.
#include "hid_device.h"
#include "pipe_pair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using dovrane::ReadResult;
using dovrane::windows::ReportLengths;
using dovrane::windows::WinHidDevice;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReport = 25;

std::vector<uint8_t> Report(uint8_t fill, std::size_t length = kReport)
{
    std::vector<uint8_t> report(length, fill);
    report[0] = 0;  // unnumbered
    return report;
}

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class OverlappedRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pipe.Ready()) << "no pipe: error " << GetLastError();
        device = std::make_unique<WinHidDevice>(pipe.TakeClient(), "pipe-pair", ReportLengths{kReport, kReport});
    }

    PipePair pipe;
    std::unique_ptr<WinHidDevice> device;
    uint8_t buffer[kReport] = {};
};

TEST_F(OverlappedRead, AReportAlreadyWaitingIsReadWhole)
{
    const auto sent = Report(0x5A);
    ASSERT_TRUE(pipe.Send(sent));
    const auto outcome = device->ReadInputReport(buffer, kReport, 3000);
    EXPECT_EQ(outcome.result, ReadResult::Completed);
    EXPECT_EQ(outcome.length, kReport);
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), buffer));
}

TEST_F(OverlappedRead, AReportArrivingDuringTheWaitEndsItAtOnce)
{
    const auto sent = Report(0x33);
    std::thread remote([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pipe.Send(sent);
    });
    const auto start = Clock::now();
    const auto outcome = device->ReadInputReport(buffer, kReport, 3000);
    const long long waited = MillisecondsSince(start);
    remote.join();
    EXPECT_EQ(outcome.result, ReadResult::Completed);
    EXPECT_EQ(outcome.length, kReport);
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), buffer));
    EXPECT_LT(waited, 2000) << "the wait ends with the report, not with the time-out";
}

TEST_F(OverlappedRead, NoAnswerTimesOutAndTheReadIsCancelledBeforeTheCallReturns)
{
    const auto start = Clock::now();
    const auto outcome = device->ReadInputReport(buffer, kReport, 200);
    const long long waited = MillisecondsSince(start);
    EXPECT_EQ(outcome.result, ReadResult::TimedOut);
    EXPECT_GE(waited, 190);
    EXPECT_LT(waited, 2000);

    // A late answer must not land in the buffer of the call that gave up.
    ASSERT_TRUE(pipe.Send(Report(0xEE)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](uint8_t b) { return b == 0; }))
        << "the cancelled read wrote into the buffer";

    // It waits for the next read instead: no read was left pending to eat it.
    uint8_t next[kReport] = {};
    const auto late = device->ReadInputReport(next, kReport, 3000);
    EXPECT_EQ(late.result, ReadResult::Completed);
    EXPECT_EQ(next[1], 0xEE);
}

TEST_F(OverlappedRead, TheOtherSideGoingAwayDuringTheWaitFailsTheReadAtOnce)
{
    std::thread remote([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pipe.CloseServer();
    });
    const auto start = Clock::now();
    const auto outcome = device->ReadInputReport(buffer, kReport, 3000);
    const long long waited = MillisecondsSince(start);
    remote.join();
    EXPECT_EQ(outcome.result, ReadResult::Failed);
    EXPECT_LT(waited, 2000) << "a gone device ends the wait, it does not time out";
}

TEST_F(OverlappedRead, AReadOnAGoneDeviceFailsWithoutWaiting)
{
    pipe.CloseServer();
    const auto start = Clock::now();
    EXPECT_EQ(device->ReadInputReport(buffer, kReport, 3000).result, ReadResult::Failed);
    EXPECT_LT(MillisecondsSince(start), 2000);
}

TEST_F(OverlappedRead, AHandleThatIsNoHidDeviceTakesNoOutputReport)
{
    device->DiscardQueuedInput();  // fails quietly on anything but a HID device
    const auto request = Report(0x1B);
    EXPECT_FALSE(device->SendOutputReport(request.data(), request.size()));
}

// The wait gave up, and the report came before the read was cancelled: the
// read holds it, and no later read would see it.
TEST(AbandonedRead, AReportThatCameBeforeTheCancelIsTaken)
{
    PipePair pipe;
    ASSERT_TRUE(pipe.Ready()) << "no pipe: error " << GetLastError();
    const dovrane::windows::UniqueHandle client = pipe.TakeClient();
    const dovrane::windows::UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED read{};
    read.hEvent = event.Get();
    uint8_t buffer[kReport] = {};
    ASSERT_FALSE(ReadFile(client.Get(), buffer, kReport, nullptr, &read));
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    const auto sent = Report(0x6C);
    ASSERT_TRUE(pipe.Send(sent));
    ASSERT_EQ(WaitForSingleObject(event.Get(), 3000), WAIT_OBJECT_0);  // done before the cancel

    const auto outcome = dovrane::windows::EndAbandonedRead(client.Get(), read, WAIT_TIMEOUT);
    EXPECT_EQ(outcome.result, ReadResult::Completed);
    EXPECT_EQ(outcome.length, kReport);
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), buffer));
}

// A device whose reports differ in length from the library's 25 bytes: its
// answers are read whole and given as far as the library's buffer goes; a
// short one says it is short, the rest of the buffer zero.
struct LengthCase {
    const char *name;
    std::size_t deviceInput;
    std::size_t placed;
};

std::ostream &operator<<(std::ostream &os, const LengthCase &c)
{
    return os << c.name;
}

class DeviceReportLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DeviceReportLength, TheAnswerIsReadWholeAndGivenAsFarAsItGoes)
{
    PipePair pipe;
    ASSERT_TRUE(pipe.Ready()) << "no pipe: error " << GetLastError();
    const std::size_t deviceLength = GetParam().deviceInput;
    WinHidDevice device(pipe.TakeClient(), "pipe-pair", ReportLengths{deviceLength, deviceLength});
    std::vector<uint8_t> sent(deviceLength);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        sent[i] = static_cast<uint8_t>(i + 1);
    }
    ASSERT_TRUE(pipe.Send(sent));
    std::vector<uint8_t> buffer(kReport, 0xEE);
    const auto outcome = device.ReadInputReport(buffer.data(), buffer.size(), 3000);
    ASSERT_EQ(outcome.result, ReadResult::Completed) << "error " << GetLastError();
    EXPECT_EQ(outcome.length, GetParam().placed);
    std::vector<uint8_t> expected(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(GetParam().placed));
    expected.resize(kReport, 0);
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DeviceReportLength,
                         ::testing::Values(LengthCase{"TheLibrarys", kReport, kReport},
                                           LengthCase{"Longer", 64, kReport}, LengthCase{"Shorter", 9, 9}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DeviceReportLength, ARequestLongerThanTheDevicesOutputReportIsRefusedAsSuch)
{
    PipePair pipe;
    ASSERT_TRUE(pipe.Ready()) << "no pipe: error " << GetLastError();
    WinHidDevice device(pipe.TakeClient(), "pipe-pair", ReportLengths{kReport, 9});
    const auto request = Report(0x1B);
    EXPECT_FALSE(device.SendOutputReport(request.data(), request.size()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
}

}  // namespace
