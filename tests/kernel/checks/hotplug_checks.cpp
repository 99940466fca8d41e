// Hot-plug through the DovraneNotifyWindow with the kernel's own events:
// with a udev daemon (RIG_UDEVD=1) the library hears udev's events, after
// the rules ran; without one (RIG_UDEVD=0) the kernel's uevents.
#include "checks_fixture.h"
#include "notify_window.h"

#include <regex>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kernel_rig {
namespace {

// What held when a notice came.
struct NoticeMoment {
    bool nodeThere;  // the /dev node existed
    bool udevDone;  // udev's database held the node
};

std::string NodeOfPath(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t bracket = path.find('[');
    if (slash == std::string::npos || bracket == std::string::npos || bracket < slash) return {};
    return path.substr(slash + 1, bracket - slash - 1);
}

bool UdevKnows(const std::string &node)
{
    struct stat info {};
    if (::stat(("/dev/" + node).c_str(), &info) != 0) return false;
    const std::string entry =
        "/run/udev/data/c" + std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
    return ::access(entry.c_str(), F_OK) == 0;
}

using HotPlug = RigTest;

TEST_F(HotPlug, ArrivalAndRemovalReachTheRegisteredWindow)
{
    const char *udevdWanted = std::getenv("RIG_UDEVD");
    ASSERT_NE(udevdWanted, nullptr) << "the scenario must say whether udevd runs";
    const bool udevd = std::string(udevdWanted) == "1";
    ASSERT_EQ(::access("/run/udev/control", F_OK) == 0, udevd) << "udevd's control socket";

    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    const std::string keyboard = *remote.Node(0);
    const std::string config = *remote.Node(1);
    TestWindow window;
    std::vector<NoticeMoment> moments;
    window.onNotice = [&](const DeviceNotice &notice) {
        const std::string node = NodeOfPath(notice.path);
        moments.push_back({!node.empty() && ::access(("/dev/" + node).c_str(), F_OK) == 0, UdevKnows(node)});
    };
    dovrane->RegisterDeviceNotify(window.Window());
    ASSERT_GE(window.watchedFd, 0) << "the library asked to watch no descriptor";

    const std::regex pathShape(R"(/dev/hidraw[0-9]+\[0003:0EF5:)" +
                               std::string(remote.ProductId() == "3013" ? "3013" : "3014") + R"(\.[0-9A-F]{4}\])");
    remote.Unplug();
    window.RunUntil(2, kPlugLimit);
    ASSERT_EQ(window.notices.size(), 2u) << "a removal for each of the remote's two nodes";
    std::set<std::string> removed;
    for (const DeviceNotice &notice : window.notices) {
        EXPECT_EQ(notice.eventType, static_cast<uint32_t>(DBT_DEVICEREMOVECOMPLETE));
        EXPECT_TRUE(std::regex_match(notice.path, pathShape)) << notice.path;
        removed.insert(NodeOfPath(notice.path));
    }
    EXPECT_EQ(removed, (std::set<std::string>{keyboard, config}));
    EXPECT_EQ(dovrane->EnumDevice(model), 0);

    remote.Plug();
    window.RunUntil(4, kPlugLimit);
    ASSERT_EQ(window.notices.size(), 4u) << "an arrival for each of the remote's two nodes";
    std::set<std::string> arrived;
    for (std::size_t i = 2; i < 4; ++i) {
        const DeviceNotice &notice = window.notices[i];
        EXPECT_EQ(notice.eventType, static_cast<uint32_t>(DBT_DEVICEARRIVAL));
        EXPECT_TRUE(std::regex_match(notice.path, pathShape)) << notice.path;
        EXPECT_TRUE(moments[i].nodeThere) << notice.path << ": the node must exist when the arrival is told";
        // With udevd the notice comes after the rules ran; without it, from
        // the kernel, before anything udev would do.
        EXPECT_EQ(moments[i].udevDone, udevd) << notice.path;
        arrived.insert(notice.path);
    }

    // The arrival's path names the node the library lists and opens.
    ASSERT_EQ(dovrane->EnumDevice(model), 1);
    ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    const auto open = OpenHidrawNodes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(arrived.count(LibraryPathOf(open[0])), 1u);
    KeyBlock block{};
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 1);

    // Cancelled, the registration hears nothing more.
    dovrane->UnRegisterDeviceNotify();
    EXPECT_EQ(window.watchedFd, -1);
    UnplugAndWait(remote);
    PlugAndWait(remote);
    EXPECT_EQ(window.notices.size(), 4u);
}

}  // namespace
}  // namespace kernel_rig
