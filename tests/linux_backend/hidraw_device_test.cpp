// Report I/O on a descriptor, with a SOCK_SEQPACKET socket pair standing in
// for the hidraw node: like hidraw it keeps report boundaries, and closing
// the far end looks like an unplug (POLLHUP).
#include "fake_clock.h"
#include "hidraw_device.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <numeric>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using dovrane::ReadResult;
using dovrane::hidraw::HidrawDevice;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReportLength = 25;
constexpr uint8_t kUntouched = 0xAA;
// A read that ends "at once" ends within half the 3 s wait it is given: far
// from the wait, with room for a loaded machine running sanitizers.
constexpr std::chrono::milliseconds kAtOnce{1500};

// The library's end (owned by the HidrawDevice) and the remote's end.
class SocketRemote : public ::testing::Test {
protected:
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
        ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);  // as the node is opened
        device = std::make_unique<HidrawDevice>(fds[0]);
        remote = fds[1];
    }
    void TearDown() override { CloseRemote(); }

    void CloseRemote()
    {
        if (remote >= 0) ::close(remote);
        remote = -1;
    }

    // The remote sends one input report as hidraw hands it over: without a report ID.
    void SendInput(const std::vector<uint8_t> &payload)
    {
        ASSERT_EQ(::send(remote, payload.data(), payload.size(), 0), static_cast<ssize_t>(payload.size()));
    }

    std::vector<uint8_t> Payload(std::size_t length, uint8_t first)
    {
        std::vector<uint8_t> payload(length);
        std::iota(payload.begin(), payload.end(), first);
        return payload;
    }

    std::unique_ptr<HidrawDevice> device;
    int remote = -1;
};

struct InputCase {
    const char *name;
    std::size_t delivered;  // bytes the remote sends
    std::size_t copied;  // bytes expected after the report ID
};

class InputReport : public SocketRemote, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputReport, ReportIdPutBackInFront)
{
    const InputCase &c = GetParam();
    SendInput(Payload(c.delivered, 1));

    // A guard area after the 25 bytes catches a read past the buffer.
    std::array<uint8_t, kReportLength + 8> buffer{};
    buffer.fill(kUntouched);
    const dovrane::ReadOutcome read = device->ReadInputReport(buffer.data(), kReportLength, 1000);
    ASSERT_EQ(read.result, ReadResult::Completed);
    EXPECT_EQ(read.length, c.copied + 1) << "the report ID counts";

    EXPECT_EQ(buffer[0], 0x00);
    for (std::size_t i = 1; i < buffer.size(); ++i) {
        const uint8_t expected = i <= c.copied ? static_cast<uint8_t>(i) : kUntouched;
        EXPECT_EQ(buffer[i], expected) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, InputReport,
                         ::testing::Values(InputCase{"Full24Bytes", 24, 24}, InputCase{"Short10Bytes", 10, 10},
                                           InputCase{"Long30BytesCut", 30, 24}, InputCase{"OneByte", 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SocketRemote, ReadsOneReportPerCall)
{
    SendInput(Payload(24, 1));
    SendInput(Payload(24, 101));
    std::array<uint8_t, kReportLength> buffer{};
    ASSERT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 1000), ReadResult::Completed);
    EXPECT_EQ(buffer[1], 1);
    ASSERT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 1000), ReadResult::Completed);
    EXPECT_EQ(buffer[1], 101);
}

class TimeLimit : public SocketRemote, public ::testing::WithParamInterface<int> {};

// On a clock that moves only by the waits asked of it: the read waits exactly
// its limit, however loaded the machine.
TEST_P(TimeLimit, WaitsTheLimitItIsGivenAndLeavesTheBuffer)
{
    const int limitMs = GetParam();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    FakeClock clock;
    HidrawDevice timed(fds[0], clock);
    std::array<uint8_t, kReportLength> buffer{};
    buffer.fill(kUntouched);

    EXPECT_EQ(timed.ReadInputReport(buffer.data(), buffer.size(), limitMs), ReadResult::TimedOut);

    EXPECT_EQ(clock.Elapsed(), std::chrono::milliseconds(limitMs));
    for (uint8_t byte : buffer)
        EXPECT_EQ(byte, kUntouched);
    ::close(fds[1]);
}

INSTANTIATE_TEST_SUITE_P(Limits, TimeLimit, ::testing::Values(0, 40, 150));

TEST_F(SocketRemote, ReportArrivingDuringTheWaitIsTaken)
{
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SendInput(Payload(24, 9));
    });
    std::array<uint8_t, kReportLength> buffer{};
    const ReadResult result = device->ReadInputReport(buffer.data(), buffer.size(), 3000).result;
    late.join();
    EXPECT_EQ(result, ReadResult::Completed);
    EXPECT_EQ(buffer[1], 9);
}

TEST_F(SocketRemote, UnplugBeforeTheReadFailsAtOnce)
{
    CloseRemote();
    std::array<uint8_t, kReportLength> buffer{};
    buffer.fill(kUntouched);
    const auto start = Clock::now();
    EXPECT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 3000), ReadResult::Failed);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    for (uint8_t byte : buffer)
        EXPECT_EQ(byte, kUntouched);
}

TEST_F(SocketRemote, UnplugDuringTheWaitEndsItAtOnce)
{
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        CloseRemote();
    });
    std::array<uint8_t, kReportLength> buffer{};
    const auto start = Clock::now();
    const ReadResult result = device->ReadInputReport(buffer.data(), buffer.size(), 3000).result;
    const auto waited = Clock::now() - start;
    unplug.join();
    EXPECT_EQ(result, ReadResult::Failed);
    EXPECT_LT(waited, kAtOnce);
}

TEST_F(SocketRemote, BufferTooSmallForAReportFails)
{
    SendInput(Payload(24, 1));
    uint8_t buffer[1] = {kUntouched};
    EXPECT_EQ(device->ReadInputReport(buffer, sizeof buffer, 100), ReadResult::Failed);
    EXPECT_EQ(buffer[0], kUntouched);
}

class StaleInput : public SocketRemote, public ::testing::WithParamInterface<int> {};

TEST_P(StaleInput, QueuedReportsAreDiscardedBeforeTheRequest)
{
    const int stale = GetParam();
    for (int i = 0; i < stale; ++i)
        SendInput(Payload(24, static_cast<uint8_t>(0x80 + i)));

    device->DiscardQueuedInput();

    std::array<uint8_t, kReportLength> buffer{};
    EXPECT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 30), ReadResult::TimedOut)
        << "a stale report was left queued";
    SendInput(Payload(24, 1));
    ASSERT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 1000), ReadResult::Completed);
    EXPECT_EQ(buffer[1], 1) << "the fresh answer, not a stale one";
}

INSTANTIATE_TEST_SUITE_P(Counts, StaleInput, ::testing::Values(0, 1, 3, 64));

TEST_F(SocketRemote, DiscardOnUnpluggedDeviceReturns)
{
    CloseRemote();
    device->DiscardQueuedInput();
    std::array<uint8_t, kReportLength> buffer{};
    EXPECT_EQ(device->ReadInputReport(buffer.data(), buffer.size(), 3000), ReadResult::Failed);
}

TEST_F(SocketRemote, OutputReportFallsBackToWriteWithReportIdFirst)
{
    std::array<uint8_t, kReportLength> request{};
    request[0] = 0x00;
    for (std::size_t i = 1; i < request.size(); ++i)
        request[i] = static_cast<uint8_t>(0xC0 + i);

    ASSERT_TRUE(device->SendOutputReport(request.data(), request.size()));

    // The kernel takes report ID 0 plus the report's 24 bytes, in one write.
    std::array<uint8_t, 64> received{};
    const ssize_t n = ::recv(remote, received.data(), received.size(), MSG_DONTWAIT);
    ASSERT_EQ(n, static_cast<ssize_t>(kReportLength));
    EXPECT_TRUE(std::equal(request.begin(), request.end(), received.begin()));
    EXPECT_EQ(::recv(remote, received.data(), received.size(), MSG_DONTWAIT), -1) << "exactly one report";
}

TEST_F(SocketRemote, OutputReportToUnpluggedDeviceFails)
{
    // A socket raises SIGPIPE where hidraw answers an error; only the answer matters here.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    CloseRemote();
    std::array<uint8_t, kReportLength> request{};
    EXPECT_FALSE(device->SendOutputReport(request.data(), request.size()));
    ::sigaction(SIGPIPE, &previous, nullptr);
}

TEST(HidrawDeviceOwnership, ClosesItsDescriptor)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
    {
        HidrawDevice device(fds[0]);
    }
    // The far end sees the close as end of file.
    char byte;
    EXPECT_EQ(::recv(fds[1], &byte, 1, MSG_DONTWAIT), 0);
    ::close(fds[1]);
}

}  // namespace
