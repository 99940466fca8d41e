// Hot-plug through the DovraneNotifyWindow: the test is the program's event
// loop, polling the descriptor the library asks it to watch.
#include "e2e_fixture.h"
#include "notify_window.h"

#include <cstring>

namespace {

TEST_P(DovraneE2ETest, ReportsArrivalAndRemovalOfEveryHidInterface)
{
    TestWindow window;
    dovrane->RegisterDeviceNotify(window.Window());
    ASSERT_GE(window.watchedFd, 0);
    const int fd = window.watchedFd;

    std::string px10 = sim->Plug("px10");
    std::string mouse = sim->Plug("mouse");
    sim->Unplug(px10);
    window.RunUntil(3);
    ASSERT_EQ(window.notices.size(), 3u);
    const struct {
        uint32_t eventType;
        std::string path;
    } expected[] = {
        {DBT_DEVICEARRIVAL, "pxsim:1/"}, {DBT_DEVICEARRIVAL, "pxsim:2/"}, {DBT_DEVICEREMOVECOMPLETE, "pxsim:1/"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window.notices[i].eventType, expected[i].eventType) << i;
        EXPECT_EQ(window.notices[i].deviceType, static_cast<uint32_t>(DBT_DEVTYP_DEVICEINTERFACE));
        EXPECT_EQ(window.notices[i].path, expected[i].path);
        EXPECT_EQ(window.notices[i].size,
                  offsetof(DEV_BROADCAST_DEVICEINTERFACE_A, dbcc_name) + expected[i].path.size() + 1);
    }
    // The path in the notice is the one enumeration lists and opens.
    ASSERT_EQ(dovrane->EnumDevice(0), 0);
    sim->Plug("px10");
    window.RunUntil(4);
    ASSERT_EQ(window.notices.size(), 4u);
    ASSERT_EQ(dovrane->EnumDevice(0), 1);
    ASSERT_EQ(dovrane->OpenDevice(0, 0), 1);

    dovrane->UnRegisterDeviceNotify();
    EXPECT_EQ(window.unwatched, std::vector<int>{fd});
    sim->Unplug(mouse);
    EXPECT_EQ(window.notices.size(), 4u);
}

// When pxsim goes away its remotes go with it: the window hears one removal,
// the dead connection is let go (not left readable forever), and once pxsim
// is back the subscription is renewed without the program doing anything.
TEST_P(DovraneE2ETest, FollowsPxsimThroughARestart)
{
    TestWindow window;
    dovrane->RegisterDeviceNotify(window.Window());
    ASSERT_GE(window.watchedFd, 0);
    const int subscription = window.watchedFd;
    sim->Plug("px20");
    window.RunUntil(1);
    ASSERT_EQ(window.notices.size(), 1u);

    ASSERT_EQ(sim->Stop(), 0);
    window.RunUntil(2);
    ASSERT_EQ(window.notices.size(), 2u);
    EXPECT_EQ(window.notices[1].eventType, static_cast<uint32_t>(DBT_DEVICEREMOVECOMPLETE));
    EXPECT_EQ(window.unwatched.front(), subscription);
    EXPECT_EQ(dovrane->EnumDevice(1), 0);

    sim->Restart();
    window.RunUntil(3, std::chrono::milliseconds(5000));
    ASSERT_EQ(window.notices.size(), 3u) << "the renewed subscription announces the bus again";
    EXPECT_EQ(window.notices[2].eventType, static_cast<uint32_t>(DBT_DEVICEARRIVAL));
    const std::string px10 = sim->Plug("px10");
    window.RunUntil(4);
    ASSERT_EQ(window.notices.size(), 4u) << "plugs after the restart reach the window";
    EXPECT_EQ(window.notices[3].path, PxsimServer::DevicePath(px10));
    EXPECT_EQ(dovrane->EnumDevice(0), 1);

    dovrane->UnRegisterDeviceNotify();
    EXPECT_EQ(window.watchedFd, -1);
}

TEST_P(DovraneE2ETest, RegistrationFailsQuietlyWithoutPxsim)
{
    ASSERT_EQ(sim->Stop(), 0);
    TestWindow window;
    dovrane->RegisterDeviceNotify(window.Window());
    EXPECT_EQ(window.watchedFd, -1);
    dovrane->UnRegisterDeviceNotify();
    EXPECT_TRUE(window.unwatched.empty());
}

}  // namespace
