// Key capture: sequences of key messages typed into a selected key slot, and
// what the slot shows and holds after each one.
#include "core_fixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Two messages that are neither a key going down nor one coming up. Capture must hand them on
// untouched, even while a slot is selected.
constexpr uint32_t kMouseMove = 0x0200;
constexpr uint32_t kChar = 0x0102;

// One message sent to the core and what must be true straight after it, so a sequence fails at the
// step that broke it and not only at its end.
struct Step {
    uint32_t message;
    uint32_t vk;
    bool repeat;
    bool consumed;  // the dialog never sees it
    // A nullptr and an unchanged text mean the same to the check, but nullptr suits sequences
    // where the slot is never written and so keeps the label it had before typing.
    const char *label;  // the slot's label afterwards; nullptr: left as it was
};

Step Down(uint32_t vk, bool consumed, const char *label)
{
    return {WM_KEYDOWN, vk, false, consumed, label};
}
// Windows sends the system variants for keys pressed while Alt is held, and for F10. Capture has
// to treat them like the plain ones, or Alt+F4 would reach the dialog and close it.
Step SysDown(uint32_t vk, bool consumed, const char *label)
{
    return {WM_SYSKEYDOWN, vk, false, consumed, label};
}
// Auto-repeat arrives as further key-down messages with the repeat flag set. The flag is what
// tells a held key from a fresh press, and only a fresh press may start a new combination.
Step Repeat(uint32_t vk, bool consumed, const char *label)
{
    return {WM_KEYDOWN, vk, true, consumed, label};
}
Step Up(uint32_t vk, bool consumed, const char *label)
{
    return {WM_KEYUP, vk, false, consumed, label};
}
Step SysUp(uint32_t vk, bool consumed, const char *label)
{
    return {WM_SYSKEYUP, vk, false, consumed, label};
}

constexpr bool kTaken = true;
constexpr bool kHandedOn = false;

struct CaptureCase {
    const char *name;
    std::vector<Step> steps;
    // Needed beside the labels because the text does not show everything: "Ctrl+" stands for
    // {0x01, 0x00}, a modifier with a key that has no usage.
    KeyCode finalCode;  // the slot's KeyCode after the last step
};

std::ostream &operator<<(std::ostream &os, const CaptureCase &c)
{
    return os << c.name;
}

// What the slot holds before typing: something no sequence below produces.
const KeyCode kUntouchedCode{0x0F, 0x99};
// No step writes this text, so finding it after a sequence proves that the slot was left alone,
// not rewritten with the same value.
const char *const kUntouchedLabel = "Unknown";

// Modifiers gather while held and fall away when released, until another key completes the
// combination and latches it. Ctrl gives {0x01, 0x00}, Shift added gives {0x03, 0x00}, F5 gives
// {0x03, 0x3E}, and the releases then change nothing in whatever order they come. A fresh press
// after the latch starts from nothing, even with Ctrl still down: Ctrl, B, N ends as plain N,
// {0x00, 0x11}.
const std::vector<CaptureCase> kCases = {
    {"CtrlShiftF5ReleasedInPressOrder",
     {Down(0x11, kTaken, "Ctrl"), Down(0x10, kTaken, "Ctrl+Shift"), Down(0x74, kTaken, "Ctrl+Shift+F5"),
      Up(0x11, kTaken, "Ctrl+Shift+F5"), Up(0x10, kTaken, "Ctrl+Shift+F5"), Up(0x74, kTaken, "Ctrl+Shift+F5")},
     {0x03, 0x3E}},
    {"CtrlShiftF5ReleasedKeyFirst",
     {Down(0x11, kTaken, "Ctrl"), Down(0x10, kTaken, "Ctrl+Shift"), Down(0x74, kTaken, "Ctrl+Shift+F5"),
      Up(0x74, kTaken, "Ctrl+Shift+F5"), Up(0x10, kTaken, "Ctrl+Shift+F5"), Up(0x11, kTaken, "Ctrl+Shift+F5")},
     {0x03, 0x3E}},
    {"ShiftAloneShowsWhileHeldThenEmpties", {Down(0x10, kTaken, "Shift"), Up(0x10, kTaken, "")}, {0x00, 0x00}},
    {"ModifiersComeAndGoBeforeTheKey",
     {Down(0x11, kTaken, "Ctrl"), Down(0x10, kTaken, "Ctrl+Shift"), Up(0x11, kTaken, "Shift"),
      Down(0x42, kTaken, "Shift+B")},
     {0x02, 0x05}},
    {"AltAfterALatchedCtrlBStartsAnew",
     {Down(0x11, kTaken, "Ctrl"), Down(0x42, kTaken, "Ctrl+B"), Up(0x42, kTaken, "Ctrl+B"), Up(0x11, kTaken, "Ctrl+B"),
      SysDown(0x12, kTaken, "Alt")},
     {0x04, 0x00}},
    {"AutoRepeatKeepsTheKey",
     {Down(0x42, kTaken, "B"), Repeat(0x42, kTaken, "B"), Repeat(0x42, kTaken, "B"), Up(0x42, kTaken, "B")},
     {0x00, 0x05}},
    {"FreshPressWhileHeldResets",
     {Down(0x11, kTaken, "Ctrl"), Down(0x42, kTaken, "Ctrl+B"), Down(0x4E, kTaken, "N"), Up(0x11, kTaken, "N")},
     {0x00, 0x11}},
    {"AutoRepeatedModifierAfterLatchChangesNothing",
     {Down(0x11, kTaken, "Ctrl"), Down(0x42, kTaken, "Ctrl+B"), Repeat(0x11, kTaken, "Ctrl+B")},
     {0x01, 0x05}},
    {"CtrlInputMethodSpaceIsCtrlSpace", {Down(0x11, kTaken, "Ctrl"), Down(0xE5, kTaken, "Ctrl+Space")}, {0x01, 0x2C}},
    {"CtrlShiftInputMethodKeyIsNotConverted",
     {Down(0x11, kTaken, "Ctrl"), Down(0x10, kTaken, "Ctrl+Shift"), Down(0xE5, kTaken, "Ctrl+Shift+")},
     {0x03, 0x00}},
    {"LoneTabIsHandedOnBothWays", {Down(0x09, kHandedOn, nullptr), Up(0x09, kHandedOn, nullptr)}, kUntouchedCode},
    {"LoneTabResetsALatchedCombination",
     {Down(0x11, kTaken, "Ctrl"), Down(0x42, kTaken, "Ctrl+B"), Up(0x42, kTaken, "Ctrl+B"), Up(0x11, kTaken, "Ctrl+B"),
      Down(0x09, kHandedOn, "Ctrl+B"), Up(0x09, kHandedOn, "Ctrl+B"), Down(0x10, kTaken, "Shift")},
     {0x02, 0x00}},
    {"CtrlTabIsCaptured",
     {Down(0x11, kTaken, "Ctrl"), Down(0x09, kTaken, "Ctrl+Tab"), Up(0x09, kTaken, "Ctrl+Tab")},
     {0x01, 0x2B}},
    {"KanaAloneIsHandedOnAndStoresNothing",
     {Down(0x15, kHandedOn, nullptr), Up(0x15, kHandedOn, nullptr)},
     kUntouchedCode},
    {"JunjaAloneIsHandedOn", {Down(0x17, kHandedOn, nullptr), Up(0x17, kHandedOn, nullptr)}, kUntouchedCode},
    {"FinalAloneIsHandedOn", {Down(0x18, kHandedOn, nullptr), Up(0x18, kHandedOn, nullptr)}, kUntouchedCode},
    {"HanjaAloneIsHandedOn", {Down(0x19, kHandedOn, nullptr), Up(0x19, kHandedOn, nullptr)}, kUntouchedCode},
    {"AutoRepeatedKanaStaysWithTheInputMethod",
     {Down(0x15, kHandedOn, nullptr), Repeat(0x15, kHandedOn, nullptr)},
     kUntouchedCode},
    {"WindowsKeyAlone", {Down(0x5B, kTaken, "Windows key"), Up(0x5B, kTaken, "Windows key")}, {0x08, 0x00}},
    {"CtrlThenWindowsKey", {Down(0x11, kTaken, "Ctrl"), Down(0x5B, kTaken, "Ctrl+Windows key")}, {0x09, 0x00}},
    {"WindowsKeyThenBIsB", {Down(0x5B, kTaken, "Windows key"), Down(0x42, kTaken, "B")}, {0x00, 0x05}},
    {"CtrlBreakIsEmpty", {Down(0x11, kTaken, "Ctrl"), Down(0x03, kTaken, "")}, {0x00, 0x00}},
    {"EscIsCaptured", {Down(0x1B, kTaken, "Esc"), Up(0x1B, kTaken, "Esc")}, {0x00, 0x29}},
    {"EnterIsCaptured", {Down(0x0D, kTaken, "Enter"), Up(0x0D, kTaken, "Enter")}, {0x00, 0x28}},
    {"AltF4IsCapturedNotClosing",
     {SysDown(0x12, kTaken, "Alt"), SysDown(0x73, kTaken, "Alt+F4"), SysUp(0x73, kTaken, "Alt+F4"),
      Up(0x12, kTaken, "Alt+F4")},
     {0x04, 0x3D}},
    {"F10ComesAsSystemKey", {SysDown(0x79, kTaken, "F10")}, {0x00, 0x43}},
    {"CtrlCommaHasNoKeyName", {Down(0x11, kTaken, "Ctrl"), Down(0xBC, kTaken, "Ctrl+")}, {0x01, 0x00}},
    // A key that went down before capture started: its release records nothing.
    {"StrayReleaseRecordsNothing", {Up(0x74, kHandedOn, nullptr)}, kUntouchedCode},
    {"ReleaseOfAKeyPressedBeforeAResetRecordsNothing",
     {Down(0x11, kTaken, "Ctrl"), Down(0x41, kTaken, "Ctrl+A"), Down(0x10, kTaken, "Shift"),
      Up(0x41, kHandedOn, nullptr)},
     {0x02, 0x00}},
    {"NonKeyMessagesAreHandedOn",
     {{kMouseMove, 0, false, kHandedOn, nullptr}, {kChar, 0x41, false, kHandedOn, nullptr}},
     kUntouchedCode},
};

// Some keys in the table follow rules of their own. The Windows key is stored as modifier bit 0x08
// with usage 0 and latches at once, so B after it is B alone. Key 0xE5 becomes Space only when
// Ctrl is the sole modifier. A lone Tab goes to the dialog, yet it still drops a latched
// combination: the slot goes on showing Ctrl+B, and the next Shift starts afresh as {0x02, 0x00}.
class KeyCaptureTest : public CoreTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(KeyCaptureTest, SlotFollowsTheKeyboard)
{
    // Selecting the slot is what switches capture on; without the click every step would be handed
    // on.
    Click(0);
    // The slot is overwritten after the click and before the log is cleared, so neither the click
    // nor its repaints count towards the steps.
    g_KeySlots[0].strLabel = kUntouchedLabel;
    g_KeySlots[0].keyCode = kUntouchedCode;
    const std::string otherLabel = g_KeySlots[1].strLabel;
    host.Clear();

    // Carries the last label given across the steps that pass nullptr, so those steps check that
    // nothing changed.
    std::string expectedLabel = kUntouchedLabel;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step &step = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // Repaints are counted per step and not in total, so a missing repaint in one step cannot
        // be hidden by an extra one in another.
        const int repaintsBefore = host.Count(HostCall::Invalidate);
        EXPECT_EQ(core.PreTranslateMessage({step.message, step.vk, step.repeat}), step.consumed);
        if (step.label != nullptr) expectedLabel = step.label;
        EXPECT_EQ(g_KeySlots[0].strLabel, expectedLabel);
        // Every taken message rewrites the slot and repaints; nothing else repaints.
        EXPECT_EQ(host.Count(HostCall::Invalidate) - repaintsBefore, step.consumed ? 1 : 0);
    }
    EXPECT_EQ(g_KeySlots[0].keyCode, GetParam().finalCode);
    EXPECT_EQ(g_KeySlots[1].strLabel, otherLabel);
    EXPECT_EQ(Fake().calls.size(), 0u) << "capture never talks to the remote";
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyCaptureTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

using KeyCaptureStateTest = CoreTest;

// These are Esc, Enter, F4 with Alt, and a release. With no slot selected the dialog must get
// them, or it could not be closed or confirmed from the keyboard. The core's own state must stay
// empty as well, so that nothing pressed now turns up in the first slot selected later.
TEST_F(KeyCaptureStateTest, InactiveBeforeAnySlotIsClicked)
{
    for (const KeyMessage msg : {KeyMessage{WM_KEYDOWN, 0x1B, false}, KeyMessage{WM_KEYDOWN, 0x0D, false},
                                 KeyMessage{WM_SYSKEYDOWN, 0x73, false}, KeyMessage{WM_KEYUP, 0x41, false}}) {
        EXPECT_FALSE(core.PreTranslateMessage(msg)) << msg.vk;
    }
    EXPECT_EQ(host.Count(HostCall::Invalidate), 0);
    EXPECT_EQ(core.m_accel.fVirt, 0);
    EXPECT_EQ(core.m_accel.key, 0);
}

TEST_F(KeyCaptureStateTest, InactiveAfterAButtonIsClicked)
{
    Click(2);
    ASSERT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x41, false}));
    // Taken after A was recorded, so the comparison at the end shows that Esc did not replace it
    // in the slot selected before the button.
    const KeyCode before = g_KeySlots[2].keyCode;
    // Press the Load button (nothing is open, so its action is silent).
    Click(SLOT_LOAD);
    host.Clear();
    EXPECT_FALSE(core.PreTranslateMessage({WM_KEYDOWN, 0x1B, false}));
    EXPECT_FALSE(core.PreTranslateMessage({WM_KEYUP, 0x1B, false}));
    EXPECT_EQ(g_KeySlots[2].keyCode, before);
    EXPECT_EQ(host.Count(HostCall::Invalidate), 0);
}

// The combination belongs to the core and not to a slot, and selecting another slot does not clear
// it. Since each taken message rewrites the slot selected at that moment, the release of B alone
// is enough to copy Ctrl+B into slot 1. Slot 0 keeps what it got.
TEST_F(KeyCaptureStateTest, LatchedCombinationReleasedOverAnotherSlotGoesThere)
{
    Click(0);
    core.PreTranslateMessage({WM_KEYDOWN, 0x11, false});
    core.PreTranslateMessage({WM_KEYDOWN, 0x42, false});
    ASSERT_EQ(g_KeySlots[0].strLabel, "Ctrl+B");
    Click(1);
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYUP, 0x42, false}));
    EXPECT_EQ(g_KeySlots[1].strLabel, "Ctrl+B");
    EXPECT_EQ(g_KeySlots[1].keyCode, (KeyCode{0x01, 0x05}));
    EXPECT_EQ(g_KeySlots[0].strLabel, "Ctrl+B");
}

// Tab usually moves the focus, so its release may arrive with another slot selected. A Tab left
// latched would then be written there, just as the test above shows for Ctrl+B.
TEST_F(KeyCaptureStateTest, LoneTabLeavesNothingLatched)
{
    Click(0);
    EXPECT_FALSE(core.PreTranslateMessage({WM_KEYDOWN, 0x09, false}));
    EXPECT_FALSE(core.m_bLatched);
    EXPECT_EQ(core.m_accel.fVirt, 0);
    EXPECT_EQ(core.m_accel.key, 0);
}

TEST_F(KeyCaptureStateTest, ClearedFirstKeyFlagSwallowsOnlyTheFirstPress)
{
    // The flag is cleared by hand to reach this path. The next press is then taken without being
    // recorded or repainted, and it sets the flag, so the effect lasts for one press only.
    core.m_bFirstKeyDone = false;
    Click(3);
    g_KeySlots[3].strLabel = kUntouchedLabel;
    host.Clear();
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x41, false}));
    EXPECT_EQ(g_KeySlots[3].strLabel, kUntouchedLabel);
    EXPECT_EQ(host.Count(HostCall::Invalidate), 0);
    EXPECT_TRUE(core.m_bFirstKeyDone);
    // The swallowed press never became part of a combination, so its release counts as a stray one
    // and is handed on.
    EXPECT_FALSE(core.PreTranslateMessage({WM_KEYUP, 0x41, false}));
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x42, false}));
    EXPECT_EQ(g_KeySlots[3].strLabel, "B");
}

// A block can be decoded while the user is holding a modifier. The decoding must not use or clear
// the live combination in m_accel: Ctrl stays held in it, unlatched, and the B that follows
// completes Ctrl+B over the label just decoded into slot 0.
TEST_F(KeyCaptureStateTest, DecodingABlockLeavesTheCombinationAlone)
{
    Click(0);
    core.PreTranslateMessage({WM_KEYDOWN, 0x11, false});
    core.ApplyKeyDataBlock(DefaultKeyDataBlock(Model::Px10).data());
    EXPECT_EQ(core.m_accel.fVirt, FCONTROL);
    EXPECT_FALSE(core.m_bLatched);
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x42, false}));
    EXPECT_EQ(g_KeySlots[0].strLabel, "Ctrl+B");
}

}  // namespace
