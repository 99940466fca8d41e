// Keyboard focus: the Tab order, what focusing a box and a button does, Space
// and Enter on a button, and a whole keyboard-only edit and save.
#include "core_fixture.h"
#include "keyboard_front_end.h"
#include "region_focus.h"
#include "virtual_keys.h"

#include <algorithm>
#include <ostream>

namespace {

// One step of the Tab order. A from of -1 means that nothing has the focus yet.
struct OrderCase {
    const char *name;
    int from;
    bool backwards;
    int displayState;
    int expected;
};

std::ostream &operator<<(std::ostream &os, const OrderCase &c)
{
    return os << c.name;
}

// With the boxes shown, these cases and the tests below fix the forward order as 3, 1, 2, 0, 5, 4,
// then defaults, load and save, before it wraps to 3. It follows the boxes' places on the picture,
// not their indices.
const OrderCase kOrderCases[] = {
    {"FirstTabGoesToTheTopLeftBox", -1, false, DISPLAY_PX10, 3},
    {"TopLeftToTopRight", 3, false, DISPLAY_PX10, 1},
    {"TopRightToMiddleLeft", 1, false, DISPLAY_PX20, 2},
    {"BottomRightBoxToTheFirstButton", 4, false, DISPLAY_PX10, SLOT_DEFAULTS},
    {"LastButtonWrapsToTheFirstBox", SLOT_SAVE, false, DISPLAY_PX10, 3},
    {"FirstShiftTabGoesToTheLastButton", -1, true, DISPLAY_PX10, SLOT_SAVE},
    {"BackFromTheFirstBoxWrapsToSave", 3, true, DISPLAY_PX10, SLOT_SAVE},
    {"BackFromTheFirstButtonToTheLastBox", SLOT_DEFAULTS, true, DISPLAY_PX20, 4},
    {"NoDeviceSkipsTheHiddenBoxes", -1, false, DISPLAY_NO_DEVICE, SLOT_DEFAULTS},
    {"NoDeviceWrapsAmongTheButtons", SLOT_SAVE, false, DISPLAY_NO_DEVICE, SLOT_DEFAULTS},
    {"NoDeviceBackwardsWraps", SLOT_DEFAULTS, true, DISPLAY_NO_DEVICE, SLOT_SAVE},
    // A hidden box selected by a click: Tab goes on to the next region shown.
    {"NoDeviceFromAClickedHiddenBox", 2, false, DISPLAY_NO_DEVICE, SLOT_DEFAULTS},
};

class FocusOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FocusOrderTest, NextRegion)
{
    const OrderCase &c = GetParam();
    EXPECT_EQ(NextFocusRegion(c.from, c.backwards, c.displayState), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Order, FocusOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FocusOrder, TabVisitsEveryRegionOnceEachWay)
{
    // Starting from no focus, exactly kSlotCount steps are taken. A count of one for each region
    // then proves that the order is a single round, with nothing skipped or repeated, in both
    // directions.
    for (const bool backwards : {false, true}) {
        std::array<int, kSlotCount> visits{};
        int region = -1;
        for (int i = 0; i < kSlotCount; ++i) {
            region = NextFocusRegion(region, backwards, DISPLAY_PX10);
            // The region indexes visits on the next line, so a negative result has to end the test
            // first.
            ASSERT_GE(region, 0);
            ++visits[region];
        }
        for (int r = 0; r < kSlotCount; ++r)
            EXPECT_EQ(visits[r], 1) << "region " << r << (backwards ? " backwards" : "");
    }
}

class RegionFocusTest : public CoreTest {
protected:
    // Plugging in the constructor gives each test here, and ButtonKeyTest which derives from this
    // class, a connected remote with its boxes shown. The calls this makes stay in the logs, so
    // tests that count calls clear them first.
    RegionFocusTest() { PlugAndCheck(0); }
    // Tabs until the region has the focus; fails after a full round.
    void TabTo(int region)
    {
        // Takes no step if the region already has the focus; from no focus, TabTo(2) takes three,
        // by way of 3 and 1. Each tap must count as a dialog key, so a plain Tab has to leave a
        // capturing box too. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        for (int i = 0; i < kSlotCount && core.FocusedRegion() != region; ++i)
            ASSERT_EQ(TapKey(core, vk::Tab), KeyRoute::DialogKey);
        ASSERT_EQ(core.FocusedRegion(), region);
    }
};

TEST_F(RegionFocusTest, FocusingABoxArmsCaptureAsAClickDoes)
{
    TabTo(2);
    EXPECT_TRUE(core.IsCaptureActive());
    EXPECT_EQ(core.m_nSelSlot, 2);
    for (int j = 0; j < kSlotCount; ++j)
        EXPECT_EQ(g_KeySlots[j].bPressed, j == 2 ? 1 : 0) << j;
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, 0x42), KeyRoute::Captured);
    EXPECT_EQ(g_KeySlots[2].strLabel, "B");
}

TEST_F(RegionFocusTest, FocusingAButtonEndsCaptureWithoutPressingIt)
{
    // Box 4 comes directly before the defaults button. Stopping there makes capture active, and
    // clearing the logs afterwards leaves just the one Tab onto the button to be checked.
    TabTo(4);
    Fake().calls.clear();
    host.Clear();
    TabTo(SLOT_DEFAULTS);
    EXPECT_FALSE(core.IsCaptureActive());
    for (int j = 0; j < kSlotCount; ++j)
        EXPECT_EQ(g_KeySlots[j].bPressed, 0) << j;
    EXPECT_TRUE(Fake().calls.empty()) << "focus alone runs no action";
    EXPECT_EQ(host.Count(HostCall::MessageBox), 0);
    // Esc and Enter now reach the dialog's own handling.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Escape), KeyRoute::HandedOn);
}

TEST_F(RegionFocusTest, ClickMovesTheFocusAndTabGoesOnFromThere)
{
    Click(0);
    EXPECT_EQ(core.FocusedRegion(), 0);
    EXPECT_EQ(TapKey(core, vk::Tab), KeyRoute::DialogKey);
    EXPECT_EQ(core.FocusedRegion(), 5);
}

TEST_F(RegionFocusTest, ShiftTabMovesBackOnlyWhenCaptureIsNotActive)
{
    TabTo(SLOT_LOAD);
    EXPECT_EQ(TapKey(core, vk::Tab, true), KeyRoute::DialogKey);
    EXPECT_EQ(core.FocusedRegion(), SLOT_DEFAULTS);
    EXPECT_EQ(TapKey(core, vk::Tab, true), KeyRoute::DialogKey);
    EXPECT_EQ(core.FocusedRegion(), 4);
    // On a box, Shift+Tab is a combination like any other.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Shift, true), KeyRoute::Captured);
    // Capture is not given the shiftHeld argument, which SendKey passes only to the dialog's keys.
    // It learns of Shift from that key's own press, which is why Shift is sent first here but not
    // for the buttons above.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Tab, true), KeyRoute::Captured);
    EXPECT_EQ(g_KeySlots[4].strLabel, "Shift+Tab");
    EXPECT_EQ(core.FocusedRegion(), 4);
}

struct ButtonKeyCase {
    const char *name;
    uint32_t vk;
    int button;
    const char *write;  // the fake's call the action makes
    int boxes;  // the message boxes it shows (a load that succeeds shows none)
};

std::ostream &operator<<(std::ostream &os, const ButtonKeyCase &c)
{
    return os << c.name;
}

class ButtonKeyTest : public RegionFocusTest, public ::testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(ButtonKeyTest, RunsTheFocusedButtonOnceAsItsClickDoes)
{
    TabTo(GetParam().button);
    Fake().calls.clear();
    host.Clear();
    // Stays at -1 if no box opens, which keeps that apart from a box that opened while the button
    // was not pressed (0).
    int pressedDuringAction = -1;
    host.whileModal = [&] { pressedDuringAction = g_KeySlots[GetParam().button].bPressed; };
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, GetParam().vk), KeyRoute::DialogKey);
    // An auto-repeated press and the release do not run it again.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, GetParam().vk, false, true), KeyRoute::HandedOn);
    EXPECT_EQ(SendKey(core, WM_KEYUP, GetParam().vk), KeyRoute::HandedOn);
    // Counts only the call named by the case, so the read that confirms a save does not matter
    // here.
    EXPECT_EQ(std::count(Fake().calls.begin(), Fake().calls.end(), GetParam().write), 1);
    EXPECT_EQ(host.Count(HostCall::MessageBox), GetParam().boxes);
    if (GetParam().boxes > 0) {
        EXPECT_EQ(pressedDuringAction, 1) << "the box stands over the pressed button";
    }
    EXPECT_EQ(g_KeySlots[GetParam().button].bPressed, 0);
    EXPECT_EQ(core.FocusedRegion(), GetParam().button);
}

// Both keys must behave alike on either button. The defaults button is left out.
const ButtonKeyCase kButtonKeyCases[] = {
    {"SpaceOnSave", vk::Space, SLOT_SAVE, "WriteKeyData", 1},
    {"EnterOnSave", vk::Return, SLOT_SAVE, "WriteKeyData", 1},
    {"SpaceOnLoad", vk::Space, SLOT_LOAD, "ReadKeyData", 0},
    {"EnterOnLoad", vk::Return, SLOT_LOAD, "ReadKeyData", 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest, ::testing::ValuesIn(kButtonKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegionFocusTest, EnterWithNothingFocusedIsTheDialogs)
{
    // Nothing has been clicked or tabbed to, so neither capture nor a button claims these keys.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Return), KeyRoute::HandedOn);
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Space), KeyRoute::HandedOn);
    EXPECT_TRUE(Fake().writes.empty());
}

TEST_F(RegionFocusTest, KeyboardOnlyEditAndSave)
{
    TabTo(3);
    // Ctrl goes down before F5 and comes up after it, because capture builds the combination from
    // the separate key messages.
    ASSERT_EQ(SendKey(core, WM_KEYDOWN, vk::Control), KeyRoute::Captured);
    ASSERT_EQ(SendKey(core, WM_KEYDOWN, 0x74), KeyRoute::Captured);  // F5
    SendKey(core, WM_KEYUP, 0x74);
    SendKey(core, WM_KEYUP, vk::Control);
    EXPECT_EQ(g_KeySlots[3].strLabel, "Ctrl+F5");
    TabTo(SLOT_SAVE);
    // Drops earlier writes, so that the size check and writes[0] refer to this save.
    Fake().writes.clear();
    EXPECT_EQ(TapKey(core, vk::Space), KeyRoute::DialogKey);
    ASSERT_EQ(Fake().writes.size(), 1u);
    // Each key takes two bytes after the first one, so key 3 starts at 1 + 2 * 3 = 7. The stored
    // usage 0x3E differs from the virtual key 0x74 that was sent, though both stand for F5.
    EXPECT_EQ(Fake().writes[0][7], 0x01);  // key 3: mods, usage
    EXPECT_EQ(Fake().writes[0][8], 0x3E);
    EXPECT_EQ(Fake().plugged.front().block[8], 0x3E) << "the remote holds it";
}

TEST_F(RegionFocusTest, TabIntoABoxNeverStoresAnOldCombination)
{
    // Ctrl+B latched in key 3's box, then Load clicked: the combination stays
    // latched while no box records.
    Click(3);
    SendKey(core, WM_KEYDOWN, vk::Control);
    SendKey(core, WM_KEYDOWN, 0x42);
    SendKey(core, WM_KEYUP, 0x42);
    SendKey(core, WM_KEYUP, vk::Control);
    Click(SLOT_LOAD);
    // The load has replaced the recorded label with the remote's own, so any trace of Ctrl+B that
    // shows up later must have been stored by the Tab presses.
    ASSERT_EQ(g_KeySlots[3].strLabel, "Page Up");
    TapKey(core, vk::Tab);  // Save
    // Tab held down: into key 3's box, then auto-repeated on to key 1's.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Tab), KeyRoute::DialogKey);
    ASSERT_EQ(core.FocusedRegion(), 3);
    // An auto-repeated Tab goes on moving the focus, unlike a repeated Space or Enter, which must
    // not run a button again. Box 3 is capturing by now and still must not record the Tab.
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Tab, false, true), KeyRoute::DialogKey);
    EXPECT_EQ(core.FocusedRegion(), 1);
    EXPECT_EQ(SendKey(core, WM_KEYUP, vk::Tab), KeyRoute::HandedOn);
    EXPECT_EQ(g_KeySlots[3].strLabel, "Page Up");
    EXPECT_EQ(g_KeySlots[1].strLabel, "F5");
    // Checks the stored code as well as the label: no modifiers and usage 0x3E, which is plain F5.
    EXPECT_EQ(g_KeySlots[1].keyCode, (KeyCode{0x00, 0x3E}));
}

TEST_F(RegionFocusTest, FocusMarkOnceTheKeyboardMovesTheFocus)
{
    Click(1);
    EXPECT_FALSE(core.FocusMarkRect()) << "a mouse user's window looks as before";
    TapKey(core, vk::Tab);
    const auto mark = core.FocusMarkRect();
    // An empty result means that no mark is drawn, so it must be ruled out before the edges are
    // read.
    ASSERT_TRUE(mark);
    const RECT &area = g_KeySlots[2].rcArea;
    EXPECT_EQ(mark->left, area.left - kFocusMarkMargin);
    EXPECT_EQ(mark->top, area.top - kFocusMarkMargin);
    EXPECT_EQ(mark->right, area.right + kFocusMarkMargin);
    EXPECT_EQ(mark->bottom, area.bottom + kFocusMarkMargin);
    // The remote goes: the box is hidden, so it shows no mark.
    Fake().plugged.clear();
    // Lets the window notice that the fake has no remote left. The focus mark must go with the
    // box.
    core.DeviceChangeProc();
    EXPECT_FALSE(core.FocusMarkRect());
}

TEST_F(RegionFocusTest, HostIsToldOfEveryFocusMove)
{
    // host.Clear() empties only the call log, so the list of focus moves has to be cleared
    // directly.
    host.focusChanges.clear();
    TapKey(core, vk::Tab);
    TapKey(core, vk::Tab);
    Click(SLOT_LOAD);
    TapKey(core, vk::Tab, true);
    // Tab and clicks are reported alike, one entry per move: two Tabs reach 3 and 1, the click
    // goes to load, and Shift+Tab goes back to defaults.
    EXPECT_EQ(host.focusChanges, (std::vector<int>{3, 1, SLOT_LOAD, SLOT_DEFAULTS}));
}

}  // namespace
