// Hot-plug: udev events of the hidraw subsystem become arrivals and removals
// with the same device paths that enumeration lists, and the monitor's
// descriptor is handed to the program's event loop and taken back.
#include "fake_sysfs.h"
#include "linux_bus.h"
#include "udev_notify.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <vector>

namespace {

using dovrane::DeviceEvent;
using dovrane::hidraw::LinuxHidBus;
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
    {"DevRootWithSlash", "add", kDevpath, "hidraw3", "/tmp/x/dev/", true, true, "/tmp/x/dev/hidraw3[0003:0EF5:3013.0007]"},
    {"Change", "change", kDevpath, "hidraw3", "/dev", false, false, ""},
    {"Bind", "bind", kDevpath, "hidraw3", "/dev", false, false, ""},
    {"NoAction", nullptr, kDevpath, "hidraw3", "/dev", false, false, ""},
    {"NotAHidrawNode", "add", "/devices/virtual/usbmisc/hiddev0", "hiddev0", "/dev", false, false, ""},
    {"OddDevpathGivesBareNode", "add", "/devices/virtual/hidraw3", "hidraw3", "/dev", true, true, "/dev/hidraw3"},
    {"NoDevpathGivesBareNode", "remove", nullptr, "hidraw3", "/dev", true, false, "/dev/hidraw3"},
};

class UdevTranslation : public ::testing::TestWithParam<UdevCase> {};

TEST_P(UdevTranslation, ActionAndPath) {
    const UdevCase &c = GetParam();
    const auto event = TranslateUdevEvent(c.action, c.devpath, c.sysname, c.devRoot);
    ASSERT_EQ(event.has_value(), c.delivered);
    if (!c.delivered) return;
    EXPECT_EQ(event->arrival, c.arrival);
    EXPECT_EQ(event->path, c.path);
}

INSTANTIATE_TEST_SUITE_P(Events, UdevTranslation, ::testing::ValuesIn(kUdevCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UdevTranslation, EventPathEqualsTheListedPath) {
    velorin_test::FakeSysfs tree;
    velorin_test::FakeHidraw device;
    device.node = 12;
    device.hidName = velorin_test::HidName(0x0EF5, 0x3014, 0x1A);
    device.hidId = velorin_test::HidId(0x0EF5, 0x3014);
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
    void (*dispatch)(int) = nullptr;
    int deviceChanges = 0;
    DovraneNotifyWindow window{};

    RecordingWindow() {
        window.context = this;
        window.watch_fd = [](void *context, int fd, void (*dispatchFn)(int)) {
            auto *self = static_cast<RecordingWindow *>(context);
            self->watched.push_back(fd);
            self->dispatch = dispatchFn;
        };
        window.unwatch_fd = [](void *context, int fd) { static_cast<RecordingWindow *>(context)->unwatched.push_back(fd); };
        window.device_change = [](void *context, uint32_t, const DEV_BROADCAST_HDR *) {
            ++static_cast<RecordingWindow *>(context)->deviceChanges;
        };
    }
};

TEST(UdevRegistration, HandsTheMonitorToTheEventLoopAndTakesItBack) {
    RecordingWindow recorder;
    LinuxHidBus bus("/sys", "/dev");
    auto registration = bus.RegisterNotify(&recorder.window);
    if (registration == nullptr) GTEST_SKIP() << "no udev monitor can be made here";

    ASSERT_EQ(recorder.watched.size(), 1u);
    const int fd = recorder.watched.front();
    ASSERT_GE(fd, 0);
    EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "a blocking monitor would stall the event loop";
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_NE(recorder.dispatch, nullptr);

    // Readable or not, a dispatch returns at once; where no hidraw device
    // comes or goes meanwhile it delivers nothing.
    recorder.dispatch(fd);
    EXPECT_TRUE(recorder.unwatched.empty());

    registration.reset();
    EXPECT_EQ(recorder.unwatched, std::vector<int>{fd});
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the monitor's descriptor is closed after the watch ends";
}

TEST(UdevRegistration, NullWindowRegistersNothing) {
    LinuxHidBus bus("/sys", "/dev");
    EXPECT_EQ(bus.RegisterNotify(nullptr), nullptr);
}

}  // namespace
