// The Windows bus over whatever HID interfaces the system (or wine) has: the
// snapshot, opens of paths that are not there, and the notification
// registration.
#include "hidden_window.h"
#include "library.h"
#include "windows_bus.h"

#include <gtest/gtest.h>

namespace {

using dovrane::windows::WindowsHidBus;

// The HID device interface class, in the braced form that closes an interface path. The absent
// paths below end with it so that they are well formed.
constexpr char kHidClass[] = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

TEST(WindowsBus, TakesASnapshotOfTheHidInterfaces)
{
    WindowsHidBus bus;
    const auto paths = bus.SnapshotInterfaces();
    ASSERT_TRUE(paths.has_value()) << "SetupAPI made no snapshot: error " << GetLastError();
    // No HID interface at all is a valid snapshot: the list is then empty and the loop checks
    // nothing. Only a missing list fails the test.
    for (const std::string &path : *paths) {
        EXPECT_FALSE(path.empty());
        EXPECT_EQ(path.rfind(R"(\\?\)", 0), 0u) << path << " is no device interface path";
    }
}

struct AbsentPath {
    const char *what;
    std::string path;
};

class PathNotThere : public ::testing::TestWithParam<AbsentPath> {};

TEST_P(PathNotThere, OpensNeitherWayAndLeavesTheOpensError)
{
    WindowsHidBus bus;
    EXPECT_EQ(bus.OpenForQuery(GetParam().path), nullptr);
    // The query open above may have left an error behind. Clearing it means a nonzero value
    // afterwards was set during the I/O open itself.
    SetLastError(0);
    EXPECT_EQ(bus.OpenForIo(GetParam().path), nullptr);
    EXPECT_NE(GetLastError(), 0u) << "the program shows the open's error to the user";
}

// The 300 letters alone exceed MAX_PATH, which is 260. Cases are named by index, since test names
// allow no spaces and the descriptions have them.
INSTANTIATE_TEST_SUITE_P(
    OpenDevice, PathNotThere,
    ::testing::Values(AbsentPath{"an unplugged remote",
                                 std::string(R"(\\?\hid#vid_0ef5&pid_3013&mi_01#9&0&0&0000#)") + kHidClass},
                      AbsentPath{"a path longer than MAX_PATH", std::string(R"(\\?\hid#vid_0ef5&pid_3013&mi_01#)") +
                                                                    std::string(300, 'a') + "#" + kHidClass},
                      AbsentPath{"an empty path", std::string()}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(WindowsBusNotify, RegistersAWindowAndRefusesNone)
{
    WindowsHidBus bus;
    HiddenWindow window;
    ASSERT_NE(window.Get(), nullptr);
    EXPECT_NE(bus.RegisterNotify(window.Get(), dovrane::Log()), nullptr);
    EXPECT_EQ(bus.RegisterNotify(nullptr, dovrane::Log()), nullptr);
}

// Holds only on a machine with no supported remote attached; a plugged one would be counted and
// opened.
TEST(WindowsBusLibrary, ListsNoRemoteWhereNoneIsPlugged)
{
    dovrane::Library library(std::make_unique<WindowsHidBus>());
    EXPECT_EQ(library.EnumDevice(0), 0);
    EXPECT_EQ(library.EnumDevice(1), 0);
    EXPECT_EQ(library.OpenDevice(0, 0), 0);
    EXPECT_EQ(library.IsPluginDevice(1), 0);
}

}  // namespace
