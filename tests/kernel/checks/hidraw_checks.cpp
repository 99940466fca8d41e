// What the kernel's hidraw node does with the remote's reports, seen without
// the library: the facts the Linux backend is built on.
#include "checks_fixture.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#ifndef HIDIOCSOUTPUT
#define HIDIOCSOUTPUT(len) _IOC(_IOC_WRITE | _IOC_READ, 'H', 0x0B, len)
#endif

namespace kernel_rig {
namespace {

class Hidraw : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        if (HasFatalFailure()) return;
        dovrane.reset();  // the node is opened here, not through the library
        const auto node = remotes.front().Node(1);
        ASSERT_TRUE(node);
        fd = ::open(("/dev/" + *node).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(fd, 0) << std::strerror(errno);
    }
    void TearDown() override
    {
        if (fd >= 0) ::close(fd);
        RigTest::TearDown();
    }

    static std::vector<uint8_t> Fetch()
    {
        std::vector<uint8_t> report(25, 0);
        report[1] = 0x1B;
        report[2] = 0x02;
        report[5] = 0x10;
        report[6] = 0x10;
        return report;
    }

    int Send(std::vector<uint8_t> report) { return ::ioctl(fd, HIDIOCSOUTPUT(report.size()), report.data()); }

    short Wait(int ms)
    {
        pollfd pfd{fd, POLLIN, 0};
        return ::poll(&pfd, 1, ms) > 0 ? pfd.revents : 0;
    }

    int fd = -1;
};

// Output reports: HIDIOCSOUTPUT takes the report ID byte first and, the
// interface's reports being unnumbered, sends the 24 bytes after it.
// Input reports are read without a report ID byte: 24 bytes, block first.
TEST_F(Hidraw, ReportsCrossTheWireWithoutTheirReportId)
{
    ASSERT_EQ(Send(Fetch()), 25);
    ASSERT_TRUE(Wait(3000) & POLLIN);
    uint8_t answer[64];
    const ssize_t n = ::read(fd, answer, sizeof answer);
    ASSERT_EQ(n, 24);
    const auto expected = pxsim::ParseHexBytes(remotes.front().Model() == "px10" ? kPx10Factory : kPx20Factory, 16);
    EXPECT_TRUE(std::equal(expected->begin(), expected->end(), answer));
    EXPECT_EQ(answer[18], 0xFA);
    EXPECT_EQ(remotes.front().Log(), std::vector<std::string>{FetchOnWire()});
}

// An output report shorter than the descriptor's 24 bytes is not padded: the
// remote gets exactly the bytes after the report ID (and does not answer).
TEST_F(Hidraw, ShortOutputReportGoesOutAsItIs)
{
    ASSERT_EQ(Send({0x00, 0x1B, 0x02, 0x00, 0x00, 0x10}), 6);
    EXPECT_EQ(Wait(500) & POLLIN, 0);
    EXPECT_EQ(remotes.front().Log(), std::vector<std::string>{"1B 02 00 00 10"});
}

// An input report shorter than the descriptor's 24 bytes never reaches
// hidraw: the kernel drops it and says so.
TEST_F(Hidraw, ShortInputReportIsDroppedByTheKernel)
{
    std::size_t seen = 0;
    KernelMessagesSince(seen);
    remotes.front().SetFault("short");
    ASSERT_EQ(Send(Fetch()), 25);
    EXPECT_EQ(Wait(1500) & POLLIN, 0);
    EXPECT_EQ(remotes.front().Sent().size(), 1u) << "the firmware sent its short answer";
    bool said = false;
    for (const std::string &line : KernelMessagesSince(seen)) {
        if (line.find("was too short (24 vs 18)") != std::string::npos) said = true;
    }
    EXPECT_TRUE(said) << "no 'too short' message in dmesg";
}

// Unplugged, the node wakes a waiting poll with POLLERR | POLLHUP (no
// POLLIN); read fails with EIO, writes and HIDIOCSOUTPUT with ENODEV.
TEST_F(Hidraw, UnplugWakesAWaiterWithErrorAndHangUp)
{
    const auto start = Clock::now();
    std::thread puller([&] {
        std::this_thread::sleep_for(milliseconds(300));
        remotes.front().Unplug();
    });
    const short revents = Wait(static_cast<int>(kAnswerWait.count()));
    const auto took = Clock::now() - start;
    puller.join();
    EXPECT_LT(took, milliseconds(300) + kPromptLimit);
    EXPECT_EQ(revents & (POLLERR | POLLHUP), POLLERR | POLLHUP);
    EXPECT_EQ(revents & POLLIN, 0);
    uint8_t buffer[64];
    errno = 0;
    EXPECT_EQ(::read(fd, buffer, sizeof buffer), -1);
    EXPECT_EQ(errno, EIO);
    errno = 0;
    EXPECT_EQ(Send(Fetch()), -1);
    EXPECT_EQ(errno, ENODEV);
    const auto fetch = Fetch();
    errno = 0;
    EXPECT_EQ(::write(fd, fetch.data(), fetch.size()), -1);
    EXPECT_EQ(errno, ENODEV);
}

}  // namespace
}  // namespace kernel_rig
