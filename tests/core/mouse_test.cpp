// Mouse handling: which slot is selected or pressed, when a button's action
// runs, and when the window repaints.
#include "core_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Where a press or release lands.
enum class Place {
    Slot,
    Between,
    OutsideWindow
};

// One step of a test's script. The slot is read only when place is Place::Slot; the helpers below
// put -1 there for the other places.
struct MouseEvent {
    bool down;
    Place place;
    int slot;  // for Place::Slot
};

MouseEvent Press(int slot)
{
    return {true, Place::Slot, slot};
}
MouseEvent Release(int slot)
{
    return {false, Place::Slot, slot};
}
MouseEvent PressBetween()
{
    return {true, Place::Between, -1};
}
MouseEvent ReleaseBetween()
{
    return {false, Place::Between, -1};
}
MouseEvent ReleaseOutside()
{
    return {false, Place::OutsideWindow, -1};
}

// One scripted sequence and the state expected once its last event is handled. The test collects
// pressed slots by rising index, so pressedAfter must be listed in that order.
struct MouseCase {
    const char *name;
    std::vector<MouseEvent> events;
    std::vector<int> pressedAfter;  // the slots with bPressed set at the end
    int selSlot;  // m_nSelSlot at the end
    int actions;  // button actions run
    int repaints;  // Invalidate calls
};

// GoogleTest prints a parameter through this operator when a case fails, so the report shows the
// name instead of the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const MouseCase &c)
{
    return os << c.name;
}

// The repaint counts add up as one for each press that moves the selection and one for each
// release, wherever it lands. PressOnTheSelectedSlotDoesNotRepaint gives 1 + 1 + 0 + 1 = 3,
// because its second press finds slot 0 already selected. A button released over another button
// stays pressed, while one released over a key slot, between regions or outside the window comes
// up; in none of these does its action run.
const std::vector<MouseCase> kCases = {
    {"ClickOnKeySlotSelectsIt", {Press(2), Release(2)}, {2}, 2, 0, 2},
    {"ClickOnAnotherKeySlotMovesTheSelection", {Press(2), Release(2), Press(4), Release(4)}, {4}, 4, 0, 4},
    {"PressOnTheSelectedSlotDoesNotRepaint", {Press(0), Release(0), Press(0), Release(0)}, {0}, 0, 0, 3},
    {"ClickOnButtonRunsItsActionOnce", {Press(SLOT_SAVE), Release(SLOT_SAVE)}, {}, SLOT_SAVE, 1, 2},
    {"ButtonPressDeselectsTheKeySlot",
     {Press(1), Release(1), Press(SLOT_LOAD), Release(SLOT_LOAD)},
     {},
     SLOT_LOAD,
     1,
     4},
    {"ButtonReleasedBetweenRegionsRunsNothing", {Press(SLOT_LOAD), ReleaseBetween()}, {}, SLOT_LOAD, 0, 2},
    {"ButtonReleasedOverAKeySlotRunsNothing", {Press(SLOT_SAVE), Release(3)}, {}, SLOT_SAVE, 0, 2},
    {"ButtonReleasedOutsideTheWindowRunsNothing", {Press(SLOT_DEFAULTS), ReleaseOutside()}, {}, SLOT_DEFAULTS, 0, 2},
    {"ButtonReleasedOverAnotherButtonStaysPressed",
     {Press(SLOT_DEFAULTS), Release(SLOT_LOAD)},
     {SLOT_DEFAULTS},
     SLOT_DEFAULTS,
     0,
     2},
    {"StillPressedButtonRunsOnTheNextRelease",
     {Press(SLOT_DEFAULTS), Release(SLOT_LOAD), Press(SLOT_DEFAULTS), Release(SLOT_DEFAULTS)},
     {},
     SLOT_DEFAULTS,
     1,
     3},
    {"PressBetweenRegionsChangesNothing", {Press(5), Release(5), PressBetween()}, {5}, 5, 0, 2},
    {"ReleaseBetweenRegionsRepaintsAndKeepsTheKeySlot", {Press(5), Release(5), ReleaseBetween()}, {5}, 5, 0, 3},
    {"KeySlotPressAfterAStuckButtonReleasesIt",
     {Press(SLOT_DEFAULTS), Release(SLOT_SAVE), Press(3), Release(3)},
     {3},
     3,
     0,
     4},
};

class MouseTest : public CoreTest, public ::testing::WithParamInterface<MouseCase> {
protected:
    // Bringing up the device goes through the same host and fake that the tests count on. Both
    // logs are emptied afterwards, so Actions() and the Invalidate count cover the scripted events
    // alone.
    void SetUp() override
    {
        PlugAndCheck(0);
        ASSERT_EQ(core.m_nDisplayState, DISPLAY_PX10);
        host.Clear();
        Fake().calls.clear();
    }
    // Turns an event's place into the point handed to the mouse handlers. The point for
    // Place::Between must stay clear of all regions, which the test asserts before it replays
    // anything.
    static POINT At(const MouseEvent &e)
    {
        switch (e.place) {
        case Place::Slot:
            return Centre(e.slot);
        case Place::Between:
            return {300, 300};  // on the picture, in no region
        case Place::OutsideWindow:
            return {-40, 700};
        }
        return {};
    }
    // Each action leaves one mark: a Yes/No question, a read or a write (a
    // write's read-back that confirms it is part of the write).
    int Actions() const
    {
        // Works from the two logs after the sequence has ended. A question that was answered yes
        // and then led to a write would leave two marks, so the expected counts hold for a
        // question that is declined.
        int marks = 0;
        for (const auto &call : host.calls)
            marks += call.kind == HostCall::MessageBox && call.boxKind == MessageBoxKind::YesNo ? 1 : 0;
        const std::vector<std::string> &calls = Fake().calls;
        for (size_t i = 0; i < calls.size(); ++i) {
            // Only a read directly after a write counts as its confirmation. The calls
            // WriteKeyData, ReadKeyData give one mark, and a further ReadKeyData would give a
            // second, since its predecessor is a read. The check i > 0 keeps a read at the head of
            // the log from looking before the first element.
            const bool readBack = calls[i] == "ReadKeyData" && i > 0 && calls[i - 1] == "WriteKeyData";
            marks += (calls[i] == "WriteKeyData" || (calls[i] == "ReadKeyData" && !readBack)) ? 1 : 0;
        }
        return marks;
    }
};

TEST_P(MouseTest, Sequence)
{
    // Guards the fixed point used for Place::Between: if the layout ever put a region there, those
    // cases would silently test something else.
    ASSERT_EQ(HitTestSlot({300, 300}), -1);
    // Action message boxes repaint nothing, so only the handlers' repaints count.
    for (const MouseEvent &e : GetParam().events) {
        if (e.down)
            core.OnLButtonDown(At(e));
        else
            core.OnLButtonUp(At(e));
    }
    std::vector<int> pressed;
    for (int i = 0; i < kSlotCount; ++i) {
        // bPressed is an integer, so this also rejects values other than 0 and 1 that the test for
        // non-zero below would accept as pressed.
        EXPECT_TRUE(g_KeySlots[i].bPressed == 0 || g_KeySlots[i].bPressed == 1);
        if (g_KeySlots[i].bPressed != 0) pressed.push_back(i);
    }
    EXPECT_EQ(pressed, GetParam().pressedAfter);
    EXPECT_EQ(core.m_nSelSlot, GetParam().selSlot);
    // Armed is not the same as active. This holds even for cases that end on a button, whereas
    // CaptureChangeTest expects IsCaptureActive() to be false after a button click.
    EXPECT_TRUE(core.m_bCaptureArmed);
    EXPECT_EQ(Actions(), GetParam().actions);
    EXPECT_EQ(host.Count(HostCall::Invalidate), GetParam().repaints);
}

// The case name becomes part of the test's name, so it must be unique within the list and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, MouseTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

using MouseStateTest = CoreTest;

TEST_F(MouseStateTest, PressBetweenRegionsBeforeAnyClickLeavesCaptureDisarmed)
{
    core.OnLButtonDown({300, 300});
    EXPECT_FALSE(core.m_bCaptureArmed);
    EXPECT_EQ(core.m_nSelSlot, -1);
    EXPECT_EQ(host.Count(HostCall::Invalidate), 0);
}

TEST_F(MouseStateTest, ActionRunsWhileTheButtonStillLooksPressed)
{
    PlugAndCheck(0);
    std::vector<int32_t> pressedDuringBox;
    // The hook runs inside the message box that the save opens, before Click returns, so it sees
    // the state during the action. The single entry expected below also shows that just one box
    // opened.
    host.whileModal = [&] { pressedDuringBox.push_back(g_KeySlots[SLOT_SAVE].bPressed); };
    Click(SLOT_SAVE);
    EXPECT_EQ(pressedDuringBox, (std::vector<int32_t>{1}));
    EXPECT_EQ(g_KeySlots[SLOT_SAVE].bPressed, 0);
}

TEST_F(MouseStateTest, ActionRepaintComesAfterTheNewLabels)
{
    PlugAndCheck(0);
    // Changes the fake remote's data behind the window's back, so the new label can only come from
    // the load. Key 0 takes the two bytes after the first: modifiers 0x03 (Ctrl and Shift) and
    // usage 0x3E (F5).
    Fake().plugged.front().block = Block({0, 0x03, 0x3E});
    host.Clear();
    Click(SLOT_LOAD);
    EXPECT_EQ(g_KeySlots[0].strLabel, "Ctrl+Shift+F5");
    // Stops the test here when nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.back().kind, HostCall::Invalidate);
}

TEST_F(MouseStateTest, InvisibleKeySlotIsSelectableWithoutADevice)
{
    // Without a device the boxes are not shown, yet hit testing still finds them: a click selects
    // box 4 and the next key is recorded in it.
    ASSERT_EQ(core.m_nDisplayState, DISPLAY_NO_DEVICE);
    Click(4);
    EXPECT_EQ(g_KeySlots[4].bPressed, 1);
    EXPECT_TRUE(core.m_bCaptureArmed);
    EXPECT_EQ(core.m_nSelSlot, 4);
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x42, false}));
    EXPECT_EQ(g_KeySlots[4].strLabel, "B");
}

// A front end that takes the whole keyboard while capturing follows these
// notices, so each change comes once, and the end of capture comes before a
// button's message box opens.
TEST_F(MouseStateTest, HostIsToldWhenCaptureStartsAndEnds)
{
    PlugAndCheck(0);
    std::vector<bool> toldBeforeBox;
    // Copies the notices given so far at the moment a box opens. Each box overwrites the copy, so
    // it is compared right after the save and before further clicks.
    host.whileModal = [&] { toldBeforeBox = host.captureActiveChanges; };
    core.OnLButtonDown({300, 300});  // between the regions: nothing selected
    EXPECT_TRUE(host.captureActiveChanges.empty());
    Click(0);
    Click(3);  // another key slot: capture stays active
    EXPECT_EQ(host.captureActiveChanges, (std::vector<bool>{true}));
    Click(SLOT_SAVE);
    EXPECT_EQ(host.captureActiveChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(toldBeforeBox, (std::vector<bool>{true, false}));
    Click(SLOT_LOAD);  // capture was already over
    Click(5);
    EXPECT_EQ(host.captureActiveChanges, (std::vector<bool>{true, false, true}));
    core.InitState();
    EXPECT_EQ(host.captureActiveChanges, (std::vector<bool>{true, false, true, false}));
}

TEST_F(MouseStateTest, ReleaseNeverChangesTheSelection)
{
    // The two releases that follow have no press of their own. They land on a key slot and on a
    // button, and slot 1 must stay both selected and pressed.
    Click(1);
    core.OnLButtonUp(Centre(2));
    core.OnLButtonUp(Centre(SLOT_LOAD));
    EXPECT_EQ(core.m_nSelSlot, 1);
    EXPECT_EQ(g_KeySlots[1].bPressed, 1);
    EXPECT_EQ(g_KeySlots[2].bPressed, 0);
}

}  // namespace

namespace {

// A front end takes the keyboard from the desktop on a capture start and gives
// it back on its end: each change is told exactly once, and nothing else is.
struct CaptureChangeCase {
    const char *name;
    std::vector<MouseEvent> events;
    std::vector<bool> told;
};

std::ostream &operator<<(std::ostream &os, const CaptureChangeCase &c)
{
    return os << c.name;
}

// Only a crossing between key slots and buttons is told. In ButtonThenKeySlotStartsItAgain,
// Press(1) tells true, the press on save tells false, the defaults button adds nothing, and
// Press(0) tells true again.
const std::vector<CaptureChangeCase> kCaptureChangeCases = {
    {"KeySlotClickStartsCapture", {Press(2), Release(2)}, {true}},
    {"AnotherKeySlotKeepsCapture", {Press(2), Release(2), Press(4), Release(4), Press(4)}, {true}},
    {"ButtonEndsCapture", {Press(1), Release(1), Press(SLOT_LOAD), Release(SLOT_LOAD)}, {true, false}},
    {"ButtonThenKeySlotStartsItAgain",
     {Press(1), Press(SLOT_SAVE), Release(SLOT_SAVE), Press(SLOT_DEFAULTS), Release(SLOT_DEFAULTS), Press(0)},
     {true, false, true}},
    {"ButtonBeforeAnyKeySlotTellsNothing", {Press(SLOT_SAVE), Release(SLOT_SAVE)}, {}},
    {"PressesBetweenRegionsTellNothing", {PressBetween(), Press(3), PressBetween(), ReleaseBetween()}, {true}},
};

}  // namespace

class CaptureChangeTest : public CoreTest, public ::testing::WithParamInterface<CaptureChangeCase> {};

TEST_P(CaptureChangeTest, Sequence)
{
    for (const MouseEvent &e : GetParam().events) {
        // Any place other than a slot becomes the point between regions. A case with
        // ReleaseOutside() would therefore not test a release outside the window here.
        const POINT at = e.place == Place::Slot ? Centre(e.slot) : POINT{300, 300};
        if (e.down)
            core.OnLButtonDown(at);
        else
            core.OnLButtonUp(at);
    }
    EXPECT_EQ(host.captureActiveChanges, GetParam().told);
    // The last notice must agree with the actual state: {true, false} means inactive now. With no
    // notices capture never began, and the empty check also keeps back() from being called on an
    // empty list.
    EXPECT_EQ(core.IsCaptureActive(), !GetParam().told.empty() && GetParam().told.back());
}

INSTANTIATE_TEST_SUITE_P(Clicks, CaptureChangeTest, ::testing::ValuesIn(kCaptureChangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MouseStateTest, InitialisingTheWindowEndsCapture)
{
    Click(5);
    core.InitState();
    EXPECT_EQ(host.captureActiveChanges, (std::vector<bool>{true, false}));
    // Capture is already over, so a second initialisation must add no notice and the count stays
    // at two.
    core.InitState();
    EXPECT_EQ(host.captureActiveChanges.size(), 2u);
}
