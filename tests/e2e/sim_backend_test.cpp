// Dovrane's sim backend on its own, through the HID bus seam: snapshots,
// query handles, opening, reads with their time-out, draining, and errors.
#include "backends.h"
#include "fake_clock.h"
#include "fault_cases.h"
#include "pxsim_server.h"
#include "sim_device.h"
#include "sim_protocol.h"
#include "stream_socket.h"
#include "unix_socket.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <vector>
#include <chrono>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using dovrane::ReadResult;
using std::chrono::milliseconds;

using Report = std::array<uint8_t, 25>;

Report FetchRequest()
{
    Report request{};
    request[1] = 0x1B;
    request[2] = 0x02;
    request[5] = request[6] = 0x10;
    return request;
}

// Every test runs over the Unix socket and over loopback TCP.
class SimBackendTest : public ::testing::TestWithParam<PxsimTransport> {
protected:
    std::unique_ptr<dovrane::HidDevice> OpenDevice(const std::string &id)
    {
        return bus->OpenForIo(PxsimServer::DevicePath(id));
    }
    std::unique_ptr<dovrane::sim::SimDevice> OpenDeviceOn(const std::string &id, posix_io::Clock &clock)
    {
        return dovrane::sim::SimDevice::Open(sim.ParsedEndpoint(), static_cast<uint32_t>(std::stoul(id)), clock);
    }

    PxsimServer sim{GetParam()};
    std::unique_ptr<dovrane::HidBus> bus = dovrane::CreateSimBus(sim.Endpoint(), dovrane::Log());
};

INSTANTIATE_TEST_SUITE_P(Transports, SimBackendTest, ::testing::Values(PxsimTransport::UnixSocket, PxsimTransport::Tcp),
                         [](const auto &info) { return std::string(TransportName(info.param)); });

TEST_P(SimBackendTest, SnapshotListsEveryInterfaceAndQueriesAnswerFromIt)
{
    sim.Plug("mouse");
    sim.PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, 0, false);
    sim.Plug("px20");
    auto paths = bus->SnapshotInterfaces();
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, (std::vector<std::string>{"pxsim:1/", "pxsim:2/", "pxsim:3/"}));
    struct Expected {
        uint16_t vendor, product;
        int interfaceNumber;
        bool caps;
    };
    const Expected expected[] = {{0x046D, 0xC077, 0, true},
                                 {velorin_test::kVendorId, velorin_test::kPx10ProductId, 0, false},
                                 {velorin_test::kVendorId, velorin_test::kPx20ProductId, 1, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto query = bus->OpenForQuery((*paths)[i]);
        ASSERT_TRUE(query) << (*paths)[i];
        uint16_t vendor = 0, product = 0;
        ASSERT_TRUE(query->GetAttributes(vendor, product));
        EXPECT_EQ(vendor, expected[i].vendor);
        EXPECT_EQ(product, expected[i].product);
        EXPECT_EQ(query->InterfaceNumber(), expected[i].interfaceNumber);
        EXPECT_EQ(query->CapabilitiesReadable(), expected[i].caps);
    }
    EXPECT_FALSE(bus->OpenForQuery("pxsim:4/"));
    EXPECT_FALSE(bus->OpenForQuery("/dev/hidraw0"));
    // A later snapshot forgets what has gone.
    sim.Unplug("1");
    ASSERT_TRUE(bus->SnapshotInterfaces());
    EXPECT_FALSE(bus->OpenForQuery("pxsim:1/"));
}

TEST_P(SimBackendTest, NoSnapshotWithoutServer)
{
    ASSERT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(bus->SnapshotInterfaces());
}

// A server that takes no connection in: it listens where pxsim did, but has
// stopped (as pxsim under SIGSTOP) and its listen queue is full.
class StalledServer {
public:
    explicit StalledServer(const PxsimServer &sim) : m_path(sim.SocketPath())
    {
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (sim.Transport() == PxsimTransport::Tcp) {
            auto &address = reinterpret_cast<sockaddr_in &>(storage);
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(pxsim::kLoopbackAddress);
            address.sin_port = htons(sim.TcpPort());
            length = sizeof address;
        } else {
            auto &address = reinterpret_cast<sockaddr_un &>(storage);
            address.sun_family = AF_UNIX;
            m_path.copy(address.sun_path, sizeof address.sun_path - 1);
            length = sizeof address;
        }
        const auto *address = reinterpret_cast<const sockaddr *>(&storage);
        m_listener = socket(storage.ss_family, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(m_listener, address, length) != 0 || listen(m_listener, 0) != 0)
            throw std::runtime_error("cannot listen where pxsim did: " + sim.Endpoint());
        // Fill the queue: connect without waiting until the server turns
        // connections away (a Unix socket refuses at once; TCP drops the
        // connection request, so it never completes).
        for (int i = 0; i < 16; ++i) {
            int fd = socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK, 0);
            m_queued.push_back(fd);
            if (connect(fd, address, length) == 0) continue;
            if (errno != EINPROGRESS) return;
            pollfd waiter{fd, POLLOUT, 0};
            if (poll(&waiter, 1, 200) == 0) return;
        }
        throw std::runtime_error("the listen queue never filled");
    }
    ~StalledServer()
    {
        for (int fd : m_queued)
            close(fd);
        close(m_listener);
        unlink(m_path.c_str());
    }

private:
    std::string m_path;
    int m_listener = -1;
    std::vector<int> m_queued;
};

TEST_P(SimBackendTest, AStalledServerCannotHangAConnect)
{
    ASSERT_EQ(sim.Stop(), 0);
    StalledServer stalled(sim);

    auto start = Clock::now();
    EXPECT_EQ(pxsim::ConnectEndpoint(sim.ParsedEndpoint(), 200), pxsim::kNoSocket);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_LT(Clock::now() - start, milliseconds(2000));

    start = Clock::now();
    EXPECT_FALSE(bus->SnapshotInterfaces());
    auto waited = Clock::now() - start;
    EXPECT_LT(waited, milliseconds(pxsim::kDefaultSocketWaitMs + 2000)) << "a listing waits a bounded time";
}

TEST_P(SimBackendTest, OpenFailuresLeaveErrno)
{
    std::string id = sim.Plug("px10");
    errno = 0;
    EXPECT_FALSE(bus->OpenForIo("pxsim:1"));  // not a path the backend gives out
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_FALSE(bus->OpenForIo("pxsim:2/"));
    EXPECT_EQ(errno, ENODEV);
    EXPECT_TRUE(OpenDevice(id));

    // A socket file whose server is gone, or a closed port, refuses the connection.
    ASSERT_EQ(sim.Stop(), 0);
    if (GetParam() == PxsimTransport::UnixSocket) {
        ASSERT_TRUE(LeaveStaleSocketFile(sim.SocketPath()));
    }
    errno = 0;
    EXPECT_FALSE(OpenDevice(id));
    EXPECT_EQ(errno, ECONNREFUSED);
    unlink(sim.SocketPath().c_str());
}

// The answer lands with the report ID at byte 0; missing bytes of a short
// report read as zero, whatever the buffer held.
TEST_P(SimBackendTest, ReadFillsBufferAndZeroesMissingBytes)
{
    std::string id = sim.Plug("px10");
    auto device = OpenDevice(id);
    ASSERT_TRUE(device);
    const Report request = FetchRequest();
    struct Case {
        const char *fault;
        std::size_t delivered;
    };
    for (const Case &c : {Case{"none", 25}, Case{"short", 19}}) {
        sim.SetFault(id, c.fault);
        ASSERT_TRUE(device->SendOutputReport(request.data(), request.size()));
        Report answer;
        answer.fill(0xEE);
        ASSERT_EQ(device->ReadInputReport(answer.data(), answer.size(), 2000), ReadResult::Completed) << c.fault;
        EXPECT_EQ(answer[0], 0x00);
        EXPECT_EQ(answer[3], 0x4E);  // block byte 2
        EXPECT_EQ(answer[17], 0x1B);
        for (std::size_t i = c.delivered; i < answer.size(); ++i)
            EXPECT_EQ(answer[i], 0x00) << c.fault << " byte " << i;
        if (c.delivered == 25) {
            EXPECT_EQ(answer[19], 0xFA);
        }
    }
}

// On a clock that moves only by the waits asked of it: the read waits exactly
// its limit, however loaded the machine.
TEST_P(SimBackendTest, ReadTimesOutAfterItsWait)
{
    std::string id = sim.Plug("px10");
    sim.SetFault(id, "silent");
    FakeClock clock;
    auto device = OpenDeviceOn(id, clock);
    ASSERT_TRUE(device);
    const Report request = FetchRequest();
    ASSERT_TRUE(device->SendOutputReport(request.data(), request.size()));
    Report answer{};
    const milliseconds before = clock.Elapsed();
    EXPECT_EQ(device->ReadInputReport(answer.data(), answer.size(), 200), ReadResult::TimedOut);
    EXPECT_EQ(clock.Elapsed() - before, milliseconds(200));
}

// Passes every wait on to the system's clock and remembers the descriptor it
// waited on: the test then sees what has arrived on a device's connection.
class WatchingClock final : public posix_io::Clock {
public:
    TimePoint Now() const override { return posix_io::SystemClock().Now(); }
    int Poll(pollfd *fds, nfds_t count, int timeoutMs) override
    {
        if (count > 0) watchedFd = fds[0].fd;
        return posix_io::SystemClock().Poll(fds, count, timeoutMs);
    }
    int watchedFd = -1;
};

// Waits, at most 5 s, until fd holds at least `bytes` unread bytes.
bool WaitUntilQueued(int fd, int bytes)
{
    for (int i = 0; i < 500; ++i) {
        int queued = 0;
        if (ioctl(fd, FIONREAD, &queued) != 0) return false;
        if (queued >= bytes) return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
}

// One "in" line as pxsim sends it: "in ", 25 spaced hex bytes, newline.
constexpr int kInputLineBytes = 3 + 25 * 3 - 1 + 1;

// What arrived after its wait is drained, all of it.
TEST_P(SimBackendTest, DiscardDrainsLateAnswers)
{
    std::string id = sim.Plug("px10");
    sim.SetFault(id, "late=50");
    WatchingClock clock;
    auto device = OpenDeviceOn(id, clock);
    ASSERT_TRUE(device);
    const Report request = FetchRequest();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(device->SendOutputReport(request.data(), request.size()));
    Report answer{};
    EXPECT_EQ(device->ReadInputReport(answer.data(), answer.size(), 10), ReadResult::TimedOut);
    // Not a guess at how long pxsim takes: the three late answers are there.
    ASSERT_TRUE(WaitUntilQueued(clock.watchedFd, 3 * kInputLineBytes));
    device->DiscardQueuedInput();
    EXPECT_EQ(device->ReadInputReport(answer.data(), answer.size(), 200), ReadResult::TimedOut);
    sim.SetFault(id, "none");
    ASSERT_TRUE(device->SendOutputReport(request.data(), request.size()));
    EXPECT_EQ(device->ReadInputReport(answer.data(), answer.size(), 2000), ReadResult::Completed);
}

TEST_P(SimBackendTest, UnpluggedDeviceFailsAtOnce)
{
    std::string id = sim.Plug("px10");
    auto device = OpenDevice(id);
    ASSERT_TRUE(device);
    sim.Unplug(id);
    Report answer{};
    auto start = Clock::now();
    EXPECT_EQ(device->ReadInputReport(answer.data(), answer.size(), 3000), ReadResult::Failed);
    EXPECT_LT(Clock::now() - start, kAtOnce);
    const Report request = FetchRequest();
    EXPECT_FALSE(device->SendOutputReport(request.data(), request.size()));
    device->DiscardQueuedInput();  // harmless on a broken channel
}

TEST_P(SimBackendTest, RefusesReportsItCannotCarry)
{
    std::string id = sim.Plug("px10");
    auto device = OpenDevice(id);
    ASSERT_TRUE(device);
    std::vector<uint8_t> tooLong(65, 0);
    EXPECT_FALSE(device->SendOutputReport(tooLong.data(), tooLong.size()));
    EXPECT_FALSE(device->SendOutputReport(tooLong.data(), 0));
    EXPECT_TRUE(sim.Log(id).empty());
}

}  // namespace
