// Hot-plug: udev events of the hidraw subsystem become arrivals and removals
// with the same device paths that enumeration lists, and the monitor's
// descriptor is handed to the program's event loop and taken back. Where no
// udev daemon runs, the monitor listens to the kernel's own uevents.
#include "fake_sysfs.h"
#include "linux_bus.h"
#include "udev_notify.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <grp.h>
#include <libudev.h>
#include <linux/netlink.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using dovrane::DeviceEvent;
using dovrane::hidraw::ChooseMonitorSource;
using dovrane::hidraw::CreateUdevNotifyRegistration;
using dovrane::hidraw::LinuxHidBus;
using dovrane::hidraw::MonitorSource;
using dovrane::hidraw::MonitorSourceName;
using dovrane::hidraw::TranslateUdevEvent;

constexpr char kDevpath[] = "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:0EF5:3013.0007/hidraw/hidraw3";

struct UdevCase {
    const char *name;
    const char *action;
    const char *devpath;
    const char *sysname;
    const char *devRoot;
    bool delivered;
    bool arrival;
    const char *path;
};

const UdevCase kUdevCases[] = {
    {"Add", "add", kDevpath, "hidraw3", "/dev", true, true, "/dev/hidraw3[0003:0EF5:3013.0007]"},
    {"Remove", "remove", kDevpath, "hidraw3", "/dev", true, false, "/dev/hidraw3[0003:0EF5:3013.0007]"},
    {"DevRootWithSlash", "add", kDevpath, "hidraw3", "/tmp/x/dev/", true, true,
     "/tmp/x/dev/hidraw3[0003:0EF5:3013.0007]"},
    {"Change", "change", kDevpath, "hidraw3", "/dev", false, false, ""},
    {"Bind", "bind", kDevpath, "hidraw3", "/dev", false, false, ""},
    {"NoAction", nullptr, kDevpath, "hidraw3", "/dev", false, false, ""},
    {"NotAHidrawNode", "add", "/devices/virtual/usbmisc/hiddev0", "hiddev0", "/dev", false, false, ""},
    {"OddDevpathGivesBareNode", "add", "/devices/virtual/hidraw3", "hidraw3", "/dev", true, true, "/dev/hidraw3"},
    {"NoDevpathGivesBareNode", "remove", nullptr, "hidraw3", "/dev", true, false, "/dev/hidraw3"},
};

class UdevTranslation : public ::testing::TestWithParam<UdevCase> {};

TEST_P(UdevTranslation, ActionAndPath)
{
    const UdevCase &c = GetParam();
    const auto event = TranslateUdevEvent(c.action, c.devpath, c.sysname, c.devRoot);
    ASSERT_EQ(event.has_value(), c.delivered);
    if (!c.delivered) return;
    EXPECT_EQ(event->arrival, c.arrival);
    EXPECT_EQ(event->path, c.path);
}

INSTANTIATE_TEST_SUITE_P(Events, UdevTranslation, ::testing::ValuesIn(kUdevCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UdevTranslation, EventPathEqualsTheListedPath)
{
    velorin_test::FakeSysfs tree;
    velorin_test::FakeHidraw device;
    device.node = 12;
    device.hidName = velorin_test::HidName(velorin_test::kVendorId, velorin_test::kPx20ProductId, 0x1A);
    device.hidId = velorin_test::HidId(velorin_test::kVendorId, velorin_test::kPx20ProductId);
    tree.Add(device);
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const auto listed = bus.SnapshotInterfaces();
    ASSERT_TRUE(listed && listed->size() == 1);

    for (const char *action : {"add", "remove"}) {
        const auto event = TranslateUdevEvent(action, tree.Devpath(12).c_str(), "hidraw12", tree.DevRoot());
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->path, listed->front()) << action;
    }
}

// A stand-in for the program's window: records what the library asks of it.
struct RecordingWindow {
    std::vector<int> watched;
    std::vector<int> unwatched;
    void (*dispatch)(void *, int) = nullptr;
    void *dispatchContext = nullptr;
    int deviceChanges = 0;
    DovraneNotifyWindow window{};

    RecordingWindow()
    {
        window.context = this;
        window.watch_fd = [](void *context, int fd, void (*dispatchFn)(void *, int), void *dispatchContext) {
            auto *self = static_cast<RecordingWindow *>(context);
            self->watched.push_back(fd);
            self->dispatch = dispatchFn;
            self->dispatchContext = dispatchContext;
        };
        window.unwatch_fd = [](void *context, int fd) {
            static_cast<RecordingWindow *>(context)->unwatched.push_back(fd);
        };
        window.device_change = [](void *context, uint32_t, const DEV_BROADCAST_HDR *) {
            ++static_cast<RecordingWindow *>(context)->deviceChanges;
        };
    }
};

TEST(UdevRegistration, HandsTheMonitorToTheEventLoopAndTakesItBack)
{
    RecordingWindow recorder;
    LinuxHidBus bus("/sys", "/dev");
    auto registration = bus.RegisterNotify(&recorder.window, dovrane::Log());
    if (registration == nullptr) GTEST_SKIP() << "no udev monitor can be made here";

    ASSERT_EQ(recorder.watched.size(), 1u);
    const int fd = recorder.watched.front();
    ASSERT_GE(fd, 0);
    EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "a blocking monitor would stall the event loop";
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_NE(recorder.dispatch, nullptr);

    // Readable or not, a dispatch returns at once; where no hidraw device
    // comes or goes meanwhile it delivers nothing.
    recorder.dispatch(recorder.dispatchContext, fd);
    EXPECT_TRUE(recorder.unwatched.empty());

    registration.reset();
    EXPECT_EQ(recorder.unwatched, std::vector<int>{fd});
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the monitor's descriptor is closed after the watch ends";
}

TEST(UdevRegistration, NullWindowRegistersNothing)
{
    LinuxHidBus bus("/sys", "/dev");
    EXPECT_EQ(bus.RegisterNotify(nullptr, dovrane::Log()), nullptr);
    EXPECT_EQ(CreateUdevNotifyRegistration(nullptr, "/dev", MonitorSource::Kernel), nullptr);
}

// The netlink multicast groups a monitor's socket is bound to: 1 is the
// kernel's uevents, 2 the udev daemon's, 0 none.
unsigned BoundGroups(int fd)
{
    sockaddr_nl address{};
    socklen_t size = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) return ~0u;
    return address.nl_groups;
}

constexpr unsigned kKernelGroup = 1;
constexpr unsigned kUdevGroup = 2;

struct SourceCase {
    const char *name;
    bool udevActive;
    MonitorSource source;
    const char *libudevName;
};

const SourceCase kSourceCases[] = {
    {"DaemonRuns", true, MonitorSource::Udev, "udev"},
    {"NoDaemon", false, MonitorSource::Kernel, "kernel"},
};

void PrintTo(const SourceCase &c, std::ostream *os)
{
    *os << c.name;
}

class MonitorSourceChoice : public ::testing::TestWithParam<SourceCase> {};

TEST_P(MonitorSourceChoice, FollowsTheDaemon)
{
    const SourceCase &c = GetParam();
    EXPECT_EQ(ChooseMonitorSource(c.udevActive), c.source);
    EXPECT_STREQ(MonitorSourceName(c.source), c.libudevName);
}

// The registration's socket listens where the source says.
TEST_P(MonitorSourceChoice, RegistrationListensOnTheSource)
{
    const SourceCase &c = GetParam();
    RecordingWindow recorder;
    auto registration = CreateUdevNotifyRegistration(&recorder.window, "/dev", c.source);
    if (registration == nullptr) GTEST_SKIP() << "no udev monitor can be made here";
    ASSERT_EQ(recorder.watched.size(), 1u);
    const unsigned groups = BoundGroups(recorder.watched.front());
    if (c.source == MonitorSource::Kernel) {
        EXPECT_EQ(groups, kKernelGroup);
    } else {
        // libudev binds the daemon's source to no group where it sees
        // neither the daemon's control socket nor a devtmpfs /dev.
        EXPECT_TRUE(groups == kUdevGroup || groups == 0u) << groups;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, MonitorSourceChoice, ::testing::ValuesIn(kSourceCases),
                         [](const auto &info) { return std::string(info.param.name); });

// libudev tells a running daemon by its control socket; the bus registers on
// the kernel's uevents exactly where that socket is missing.
TEST(UdevRegistration, BusListensToTheKernelWithoutADaemon)
{
    const bool daemon = ::access("/run/udev/control", F_OK) == 0;
    udev *context = udev_new();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(dovrane::hidraw::UdevDaemonActive(context), daemon);
    udev_unref(context);

    RecordingWindow recorder;
    LinuxHidBus bus("/sys", "/dev");
    auto registration = bus.RegisterNotify(&recorder.window, dovrane::Log());
    if (registration == nullptr) GTEST_SKIP() << "no udev monitor can be made here";
    ASSERT_EQ(recorder.watched.size(), 1u);
    const unsigned groups = BoundGroups(recorder.watched.front());
    if (daemon) {
        EXPECT_NE(groups, kKernelGroup);
    } else {
        EXPECT_EQ(groups, kKernelGroup) << "without a udev daemon only the kernel sends events";
    }
}

// A real kernel uevent through the monitor the registration uses, with the
// subsystem filter: "change" is written to a device's uevent file (root
// only), which makes the kernel send a uevent carrying the given UUID. The
// devices are /dev/null and /dev/tty, and the test runs only where no udev
// daemon would act on the events.
constexpr char kWantedDevice[] = "/sys/devices/virtual/mem/null";  // subsystem mem
constexpr char kOtherDevice[] = "/sys/devices/virtual/tty/tty";  // subsystem tty, filtered out

struct ReceiverCase {
    const char *name;
    bool unprivileged;  // the listening process gives up root first
};

const ReceiverCase kReceiverCases[] = {{"Root", false}, {"UnprivilegedUser", true}};

std::string RandomUuid()
{
    std::mt19937_64 random(std::random_device{}() ^ static_cast<uint64_t>(::getpid()));
    const char *hex = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) uuid += '-';
        uuid += hex[random() % 16];
    }
    return uuid;
}

bool WriteUevent(const std::string &device, const std::string &text)
{
    const int fd = ::open((device + "/uevent").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// In the child: listens on the kernel source for subsystem mem, reports
// "ready", then each event as "<subsystem> <action> <sysname> <uuid>\n"
// until the one with uuid, or a timeout.
[[noreturn]] void ListenForUevent(int out, bool unprivileged, const std::string &uuid)
{
    auto say = [out](const std::string &text) {
        if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
    };
    constexpr uid_t kNobody = 65534;
    if (unprivileged && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    udev *context = udev_new();
    udev_monitor *monitor =
        context != nullptr ? dovrane::hidraw::OpenHotplugMonitor(context, MonitorSource::Kernel, "mem") : nullptr;
    if (monitor == nullptr) {
        say("none\n");
        ::_exit(0);
    }
    say("ready\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pollfd pfd{udev_monitor_get_fd(monitor), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        if (::poll(&pfd, 1, 100) <= 0) continue;
        while (udev_device *device = udev_monitor_receive_device(monitor)) {
            auto text = [](const char *value) { return std::string(value ? value : "-"); };
            const std::string got = text(udev_device_get_property_value(device, "SYNTH_UUID"));
            say(text(udev_device_get_subsystem(device)) + " " + text(udev_device_get_action(device)) + " " +
                text(udev_device_get_sysname(device)) + " " + got + "\n");
            udev_device_unref(device);
            if (got == uuid) ::_exit(0);
        }
    }
    say("timeout\n");
    ::_exit(0);
}

std::string ReadLine(int fd)
{
    std::string line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void PrintTo(const ReceiverCase &c, std::ostream *os)
{
    *os << c.name;
}

class KernelUevent : public ::testing::TestWithParam<ReceiverCase> {};

TEST_P(KernelUevent, ArrivesThroughTheSubsystemFilter)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make the kernel send a uevent";
    udev *context = udev_new();
    ASSERT_NE(context, nullptr);
    const bool daemon = dovrane::hidraw::UdevDaemonActive(context);
    udev_unref(context);
    if (daemon) GTEST_SKIP() << "a udev daemon runs here and would act on the test's uevents";
    if (::access((std::string(kWantedDevice) + "/uevent").c_str(), W_OK) != 0 ||
        ::access((std::string(kOtherDevice) + "/uevent").c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no writable uevent files here";
    }

    const std::string uuid = RandomUuid();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ListenForUevent(pipeFds[1], GetParam().unprivileged, uuid);
    }
    ::close(pipeFds[1]);
    const std::string first = ReadLine(pipeFds[0]);
    std::vector<std::string> received;
    if (first == "ready") {
        // The other subsystem's event goes first: the filter must drop it.
        EXPECT_TRUE(WriteUevent(kOtherDevice, "change " + uuid));
        EXPECT_TRUE(WriteUevent(kWantedDevice, "change " + uuid));
        for (std::string line = ReadLine(pipeFds[0]); !line.empty(); line = ReadLine(pipeFds[0])) {
            received.push_back(line);
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "listener failed: " << status;
    if (first == "none") GTEST_SKIP() << "no kernel uevent monitor can be made here";
    ASSERT_EQ(first, "ready");

    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), "mem change null " + uuid) << ::testing::PrintToString(received);
    for (const std::string &line : received)
        EXPECT_EQ(line.rfind("mem ", 0), 0u) << "not filtered: " << line;
}

INSTANTIATE_TEST_SUITE_P(Receivers, KernelUevent, ::testing::ValuesIn(kReceiverCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
