// The device check: which remote is opened, what the window shows afterwards,
// what the user is told, and notifications that arrive while it waits.
#include "core_fixture.h"

#include "last_error.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// After the first byte, two bytes a key: modifiers, then usage. 03 3E is Ctrl+Shift+F5, 00 05 is
// B, 01 2C is Ctrl+Space, 08 00 is the Windows key alone, 04 3D is Alt+F4 and 00 29 is Esc.
const KeyDataBlock kCustomBlock = Block({0x00, 0x03, 0x3E, 0x00, 0x05, 0x01, 0x2C, 0x08, 0x00, 0x04, 0x3D, 0x00, 0x29});

// The header is the first member, so a pointer to the whole struct also points to the header.
struct Broadcast {
    DEV_BROADCAST_HDR header;
};

Broadcast Header(uint32_t deviceType)
{
    return {{static_cast<uint32_t>(sizeof(DEV_BROADCAST_HDR)), deviceType, 0}};
}

using DeviceCheckTest = CoreTest;

TEST_F(DeviceCheckTest, StartWithOnePx10ShowsItsKeys)
{
    Fake().Plug(0, kCustomBlock);
    core.DeviceChangeProc();
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX10);
    EXPECT_EQ(host.Backgrounds(), (std::vector<int>{DISPLAY_PX10}));
    EXPECT_EQ(host.Count(HostCall::SelectModel), 0);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(Fake().CountCalls("OpenDevice(0,0)"), 1);
    // Key n sits at bytes 1 + 2n and 2 + 2n: for n = 2 these are bytes 5 and 6, holding 01 and 2C.
    for (int n = 0; n < kKeyCount; ++n) {
        EXPECT_EQ(g_KeySlots[n].keyCode.mods, kCustomBlock[1 + 2 * n]) << n;
        EXPECT_EQ(g_KeySlots[n].keyCode.usage, kCustomBlock[2 + 2 * n]) << n;
    }
    const std::vector<std::string> labels = {"Ctrl+Shift+F5", "B", "Ctrl+Space", "Windows key", "Alt+F4", "Esc"};
    for (int n = 0; n < kKeyCount; ++n)
        EXPECT_EQ(g_KeySlots[n].strLabel, labels[n]) << n;
}

TEST_F(DeviceCheckTest, EveryCheckListsPx10ThenPx20)
{
    core.DeviceChangeProc();
    // Fatal, because the two lines below index into the list.
    ASSERT_GE(Fake().calls.size(), 2u);
    EXPECT_EQ(Fake().calls[0], "EnumDevice(0)");
    EXPECT_EQ(Fake().calls[1], "EnumDevice(1)");
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    EXPECT_TRUE(host.Backgrounds().empty()) << "the state was already the no-device view";
}

// Pairs the number the dialog returns with the model that must be open afterwards.
struct ChoiceCase {
    int dialogAnswer;  // a number: answers that name no model open the PX-20 too
    int openedModel;
};

class BothModelsTest : public CoreTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BothModelsTest, DialogDecidesOnceWhichModelOpens)
{
    Fake().Plug(0);
    Fake().Plug(1);
    // The cast lets through -1 and 7, which name no model; the check has to treat them like an
    // answer of 1.
    host.selectedModel = static_cast<Model>(GetParam().dialogAnswer);
    core.DeviceChangeProc();
    const int model = GetParam().openedModel;
    EXPECT_EQ(host.Count(HostCall::SelectModel), 1);
    EXPECT_EQ(Fake().openModel, model);
    EXPECT_EQ(Fake().CountCalls("OpenDevice(" + std::to_string(model) + ",0)"), 1);
    // 1 - model is the other model: 0 turns into 1 and 1 into 0.
    EXPECT_EQ(Fake().CountCalls("OpenDevice(" + std::to_string(1 - model) + ",0)"), 0);
    EXPECT_EQ(core.m_nDisplayState, model == 0 ? DISPLAY_PX10 : DISPLAY_PX20);
    // The first key's starting label differs between the models, so it shows that the block was
    // read from the remote that was opened.
    EXPECT_EQ(g_KeySlots[0].strLabel, model == 0 ? "Page Down" : "Page Up");

    // Later checks keep the open remote and ask nothing.
    core.DeviceChangeProc();
    EXPECT_EQ(host.Count(HostCall::SelectModel), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, BothModelsTest,
                         ::testing::Values(ChoiceCase{0, 0}, ChoiceCase{1, 1}, ChoiceCase{-1, 1}, ChoiceCase{7, 1}));

TEST_F(DeviceCheckTest, SecondRemoteWhileOneIsOpenChangesNothing)
{
    PlugAndCheck(0);
    host.Clear();
    // The first plug has already logged a read, so the log is emptied before the counts below.
    Fake().calls.clear();
    // First a remote of the other model, then a second one of the model already open.
    for (int model : {1, 0}) {
        Fake().Plug(model);
        core.DeviceChangeProc();
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Fake().CountCalls("ReadKeyData"), 0);
    EXPECT_EQ(Fake().CountCalls("CloseDevice"), 0);
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX10);
}

TEST_F(DeviceCheckTest, OpenRemoteGoneWhileTheOtherModelStays)
{
    const int px10 = PlugAndCheck(0);
    Fake().Plug(1);
    core.DeviceChangeProc();
    host.Clear();

    Fake().Unplug(px10);
    // A check that finds its open remote gone closes it and stops there. It takes one more
    // notification to open what is left, and with a single model listed the dialog stays away.
    core.DeviceChangeProc();
    EXPECT_EQ(Fake().CountCalls("CloseDevice"), 1);
    EXPECT_FALSE(Fake().openId.has_value()) << "the PX-20 is not opened by this notification";
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    EXPECT_EQ(host.Backgrounds(), (std::vector<int>{DISPLAY_NO_DEVICE}));

    core.DeviceChangeProc();
    EXPECT_EQ(Fake().openModel, 1);
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX20);
    EXPECT_EQ(host.Count(HostCall::SelectModel), 0);
}

TEST_F(DeviceCheckTest, SameModelReplacementIsOpenedByTheNextNotification)
{
    const int first = PlugAndCheck(1);
    // Plugged before the first is pulled, so the model's list still holds one remote. The loss
    // shows by id: the fake answers for the open remote and not for any remote of its model.
    Fake().Plug(1);
    Fake().Unplug(first);
    core.DeviceChangeProc();
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    core.DeviceChangeProc();
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX20);
}

TEST_F(DeviceCheckTest, LastRemoteUnpluggedClosesIt)
{
    const int id = PlugAndCheck(0);
    Fake().Unplug(id);
    core.DeviceChangeProc();
    // Exactly one close, and no message: unplugging is not an error to the user.
    EXPECT_EQ(Fake().CountCalls("CloseDevice"), 1);
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(DeviceCheckTest, NegativeCountsMeanNoRemote)
{
    Fake().Plug(0);
    // The fake still fills its list and returns -1 in place of the count. A remote could be
    // opened, so it is the negative count that must hold the check back.
    Fake().enumOverride = {-1, -1};
    core.DeviceChangeProc();
    EXPECT_EQ(Fake().CountCalls("OpenDevice(0,0)"), 0);
    EXPECT_EQ(Fake().CountCalls("OpenDevice(1,0)"), 0);
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
}

// One notification and whether it may start a check. withData false passes a null pointer, and
// deviceType is then unused.
struct FilterCase {
    const char *name;
    uint32_t eventType;
    bool withData;
    uint32_t deviceType;
    bool runsCheck;
};

std::ostream &operator<<(std::ostream &os, const FilterCase &c)
{
    return os << c.name;
}

class NotificationFilterTest : public CoreTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(NotificationFilterTest, OnlyInterfaceArrivalsAndRemovalsRunACheck)
{
    const FilterCase &c = GetParam();
    Broadcast broadcast = Header(c.deviceType);
    // The answer is true for ignored events as well, so the return value doesn't tell whether a
    // check ran.
    EXPECT_TRUE(core.OnDeviceChange(c.eventType, c.withData ? &broadcast : nullptr));
    // A check begins by listing the PX-10, so this call in the log stands for one check.
    EXPECT_EQ(Fake().CountCalls("EnumDevice(0)"), c.runsCheck ? 1 : 0);
}

// The Windows values for a volume, for a changed device tree and for a question before removal:
// things the filter must turn away.
constexpr uint32_t kDevTypVolume = 2;
constexpr uint32_t kDevNodesChanged = 0x0007;
constexpr uint32_t kQueryRemove = 0x8001;

// "ArrivalWithoutData" matters because the device type lies in the data: the pointer has to be
// tested before the type is read.
INSTANTIATE_TEST_SUITE_P(
    Events, NotificationFilterTest,
    ::testing::Values(FilterCase{"Arrival", DBT_DEVICEARRIVAL, true, DBT_DEVTYP_DEVICEINTERFACE, true},
                      FilterCase{"Removal", DBT_DEVICEREMOVECOMPLETE, true, DBT_DEVTYP_DEVICEINTERFACE, true},
                      FilterCase{"QueryRemove", kQueryRemove, true, DBT_DEVTYP_DEVICEINTERFACE, false},
                      FilterCase{"NodesChangedWithoutData", kDevNodesChanged, false, 0, false},
                      FilterCase{"ArrivalWithoutData", DBT_DEVICEARRIVAL, false, 0, false},
                      FilterCase{"VolumeArrival", DBT_DEVICEARRIVAL, true, kDevTypVolume, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeviceCheckTest, OtherHidDeviceComingAndGoingChangesNothing)
{
    PlugAndCheck(0);
    host.Clear();
    Broadcast broadcast = Header(DBT_DEVTYP_DEVICEINTERFACE);
    // Both events pass the filter and do run a check. It finds the open remote still listed, so
    // nothing is painted, asked or read.
    core.OnDeviceChange(DBT_DEVICEARRIVAL, &broadcast);
    core.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, &broadcast);
    EXPECT_TRUE(host.calls.empty());
    // The one read belongs to the plug at the start of the test.
    EXPECT_EQ(Fake().CountCalls("ReadKeyData"), 1);
}

class OpenErrorTest : public CoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpenErrorTest, MessageCarriesTheOpensOwnCode)
{
    Fake().Plug(0);
    Fake().failOpen = true;
    Fake().openErrorCode = GetParam();
    // Repainting touches errno; the message must still show the open's code.
    host.lastErrorAfterRepaint = 9999;
    // Set by hand so that the failure has a view to leave. A window already in the no-device view
    // isn't repainted, and the overwritten error code would go untested.
    core.m_nDisplayState = DISPLAY_PX10;
    core.DeviceChangeProc();

    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].kind, HostCall::LoadBackground) << "the no-device view comes first";
    EXPECT_EQ(host.calls[1].kind, HostCall::MessageBox);
    EXPECT_EQ(host.calls[1].boxKind, MessageBoxKind::Ok);
    // The code is printed as a signed number, so -5 must appear as "-5".
    EXPECT_EQ(host.calls[1].text,
              "CVelorinDlg::DeviceChangeProc-IsOpenDevice Error(Code=" + std::to_string(GetParam()) + ")!\n");
    // Nothing was opened, so there is nothing to close.
    EXPECT_EQ(Fake().CountCalls("CloseDevice"), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, OpenErrorTest, ::testing::Values(2, 13, -5));

TEST_F(DeviceCheckTest, FailedOpenDoesNotFallBackAndTheNextNotificationRetries)
{
    Fake().Plug(0);
    Fake().Plug(1);
    Fake().failOpen = true;
    Fake().openErrorCode = 16;
    core.DeviceChangeProc();
    EXPECT_EQ(Fake().CountCalls("OpenDevice(0,0)"), 1);
    // The user chose the PX-10. Its failure must not quietly open the other remote.
    EXPECT_EQ(Fake().CountCalls("OpenDevice(1,0)"), 0);
    EXPECT_EQ(host.Messages().size(), 1u);

    Fake().failOpen = false;
    core.DeviceChangeProc();
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX10);
    // The failed choice isn't remembered: the dialog came once for the first check and once for
    // the retry.
    EXPECT_EQ(host.Count(HostCall::SelectModel), 2);
}

TEST_F(DeviceCheckTest, ReadFailureAfterOpenKeepsTheDeviceOpen)
{
    Fake().Plug(0);
    Fake().failRead = true;
    // Planted to show that a failed read leaves the slot table alone.
    g_KeySlots[2].strLabel = "Unknown";
    core.DeviceChangeProc();

    // The model picture is set when the read error shows, then the no-device view.
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].kind, HostCall::LoadBackground);
    EXPECT_EQ(host.calls[0].state, DISPLAY_PX10);
    EXPECT_EQ(host.calls[1].kind, HostCall::MessageBox);
    EXPECT_EQ(host.calls[1].text, "Key Value Read Error");
    EXPECT_EQ(host.calls[1].boxKind, MessageBoxKind::Ok);
    EXPECT_EQ(host.calls[2].kind, HostCall::LoadBackground);
    EXPECT_EQ(host.calls[2].state, DISPLAY_NO_DEVICE);
    // From here on the remote is open although the window shows no device, so the view can't be
    // used to tell whether one is open.
    EXPECT_TRUE(Fake().openId.has_value());
    EXPECT_EQ(g_KeySlots[2].strLabel, "Unknown");

    // Other devices coming and going change nothing while it stays plugged.
    host.Clear();
    Fake().failRead = false;
    core.DeviceChangeProc();
    // The read would succeed now, but the check sees an open remote that is still plugged and
    // doesn't try again.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
}

// Notifications dispatched by a nested loop while the check waits for the user.
TEST_F(DeviceCheckTest, NotificationsDuringTheModelDialogRunOneCheckAfterwards)
{
    Fake().Plug(0);
    Fake().Plug(1);
    host.selectedModel = Model::Px20;
    // No count can be -1, so the value would give away a hook that did not run.
    int enumsSeenInDialog = -1;
    host.whileModal = [&] {
        host.whileModal = nullptr;  // the user plugs things in once
        Broadcast broadcast = Header(DBT_DEVTYP_DEVICEINTERFACE);
        // Three arrivals in a row, to show that they are folded into one later check and not
        // queued one by one.
        for (int i = 0; i < 3; ++i)
            core.OnDeviceChange(DBT_DEVICEARRIVAL, &broadcast);
        enumsSeenInDialog = Fake().CountCalls("EnumDevice(0)");
    };
    core.DeviceChangeProc();

    // The one listing is that of the outer check, made before it opened the dialog.
    EXPECT_EQ(enumsSeenInDialog, 1) << "no check ran inside the dialog";
    EXPECT_EQ(Fake().CountCalls("EnumDevice(0)"), 2) << "one deferred check ran afterwards";
    EXPECT_EQ(host.Count(HostCall::SelectModel), 1);
    EXPECT_EQ(Fake().openModel, 1) << "the user's choice is the remote that is open";
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_PX20);
    // The deferred check finds the chosen remote open and plugged, so it doesn't read the keys
    // again.
    EXPECT_EQ(Fake().CountCalls("ReadKeyData"), 1);
    EXPECT_FALSE(core.IsBusy());
}

TEST_F(DeviceCheckTest, DeferredCheckSeesARemovalThatHappenedDuringTheMessage)
{
    const int id = Fake().Plug(0);
    // The failing read is what brings up a message box while the remote is already open.
    Fake().failRead = true;
    host.whileModal = [&] {
        host.whileModal = nullptr;
        Fake().Unplug(id);
        Broadcast broadcast = Header(DBT_DEVTYP_DEVICEINTERFACE);
        core.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, &broadcast);
        EXPECT_TRUE(Fake().openId.has_value()) << "not closed inside the read error's box";
    };
    core.DeviceChangeProc();
    // The notification came while the check was waiting, so the close falls to the deferred check,
    // once the box is gone.
    EXPECT_FALSE(Fake().openId.has_value());
    EXPECT_EQ(Fake().CountCalls("CloseDevice"), 1);
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    // The read error alone: closing the pulled remote adds no message.
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(DeviceCheckTest, NotificationDuringAnActionsMessageWaitsForTheAction)
{
    const int px10 = PlugAndCheck(0);
    host.yesNoAnswer = IDYES;
    std::vector<std::string> callsInBox;
    host.whileModal = [&] {
        // The hook runs at every box of the action, and the swap belongs under the question. The
        // later error box must not repeat it.
        if (host.calls.back().boxKind != MessageBoxKind::YesNo) return;
        Fake().Unplug(px10);
        Fake().Plug(1);
        Broadcast broadcast = Header(DBT_DEVTYP_DEVICEINTERFACE);
        core.OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, &broadcast);
        core.OnDeviceChange(DBT_DEVICEARRIVAL, &broadcast);
        EXPECT_EQ(Fake().openModel, 0) << "the device does not change under the question";
    };
    // Drops the calls of the first check, so the listing counted below is the one that follows the
    // action.
    Fake().calls.clear();
    EXPECT_FALSE(core.DefaultKeyValue());
    // The write fails because the open remote is no longer on the bus. The fake looks it up by id,
    // so the PX-20 plugged in its place can't receive the block.
    EXPECT_TRUE(Fake().writes.empty()) << "the PX-10 block never reaches the PX-20";
    EXPECT_EQ(host.Messages().back(), "Key Value Save Error");
    EXPECT_EQ(Fake().CountCalls("EnumDevice(0)"), 1) << "one check after the action";
    // That single check deals with the lost PX-10; the PX-20 would need another notification.
    EXPECT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
}

}  // namespace
