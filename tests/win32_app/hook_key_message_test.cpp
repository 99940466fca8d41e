// The low-level keyboard hook's records fed to key capture: what the selected
// slot shows after a sequence of records, and which records the hook swallows
// (nothing else sees them) or hands on (the desktop and the window do).
#include "core_fixture.h"
#include "hook_key_message.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Record {
    WPARAM message;  // the hook's wParam
    DWORD vk;  // KBDLLHOOKSTRUCT::vkCode: Shift, Ctrl and Alt with their side
    bool swallowed;
};

Record Down(DWORD vk, bool swallowed)
{
    return {WM_KEYDOWN, vk, swallowed};
}
Record SysDown(DWORD vk, bool swallowed)
{
    return {WM_SYSKEYDOWN, vk, swallowed};
}
Record Up(DWORD vk, bool swallowed)
{
    return {WM_KEYUP, vk, swallowed};
}
Record SysUp(DWORD vk, bool swallowed)
{
    return {WM_SYSKEYUP, vk, swallowed};
}

constexpr bool kSwallowed = true;
constexpr bool kHandedOn = false;

KBDLLHOOKSTRUCT HookRecord(DWORD vk)
{
    KBDLLHOOKSTRUCT record{};
    record.vkCode = vk;
    record.scanCode = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    return record;
}

struct HookCase {
    const char *name;
    std::vector<Record> records;
    const char *label;  // the slot's label at the end
    KeyCode code;  // the slot's KeyCode at the end
};

std::ostream &operator<<(std::ostream &os, const HookCase &c)
{
    return os << c.name;
}

// What the slot holds before typing: something no sequence below produces.
const KeyCode kUntouchedCode{0x0F, 0x99};
const char *const kUntouchedLabel = "Unknown";

const std::vector<HookCase> kCases = {
    {"AltTab",
     {SysDown(VK_LMENU, kSwallowed), SysDown(VK_TAB, kSwallowed), SysUp(VK_TAB, kSwallowed), Up(VK_LMENU, kSwallowed)},
     "Alt+Tab",
     {0x04, 0x2B}},
    // With Alt swallowed the system does not know it is down, so Tab comes as a plain key.
    {"AltTabWithTabAsAPlainKey",
     {SysDown(VK_LMENU, kSwallowed), Down(VK_TAB, kSwallowed), Up(VK_TAB, kSwallowed), Up(VK_LMENU, kSwallowed)},
     "Alt+Tab",
     {0x04, 0x2B}},
    {"AltF4",
     {SysDown(VK_LMENU, kSwallowed), SysDown(VK_F4, kSwallowed), SysUp(VK_F4, kSwallowed), SysUp(VK_LMENU, kSwallowed)},
     "Alt+F4",
     {0x04, 0x3D}},
    {"RightAltF4", {SysDown(VK_RMENU, kSwallowed), SysDown(VK_F4, kSwallowed)}, "Alt+F4", {0x04, 0x3D}},
    {"WindowsKeyThenDIsD",
     {Down(VK_LWIN, kSwallowed), Down('D', kSwallowed), Up('D', kSwallowed), Up(VK_LWIN, kSwallowed)},
     "D",
     {0x00, 0x07}},
    {"LoneWindowsKeyGoesNowhereElse",
     {Down(VK_RWIN, kSwallowed), Up(VK_RWIN, kSwallowed)},
     "Windows key",
     {0x08, 0x00}},
    {"CtrlEsc",
     {Down(VK_LCONTROL, kSwallowed), Down(VK_ESCAPE, kSwallowed), Up(VK_ESCAPE, kSwallowed),
      Up(VK_LCONTROL, kSwallowed)},
     "Ctrl+Esc",
     {0x01, 0x29}},
    {"BothSidesOfShiftAndCtrl",
     {Down(VK_RCONTROL, kSwallowed), Down(VK_RSHIFT, kSwallowed), Down(VK_F5, kSwallowed)},
     "Ctrl+Shift+F5",
     {0x03, 0x3E}},
    // B held: its second and third presses are auto-repeats, which keep a
    // latched Ctrl+B; taken as fresh presses they would start anew with "B".
    {"HeldKeyRepeatsKeepTheCombination",
     {Down(VK_LCONTROL, kSwallowed), Down('B', kSwallowed), Down('B', kSwallowed), Down('B', kSwallowed),
      Up('B', kSwallowed), Up(VK_LCONTROL, kSwallowed)},
     "Ctrl+B",
     {0x01, 0x05}},
    // Released and pressed again, B is a fresh press: the combination starts anew.
    {"PressAfterReleaseIsFresh",
     {Down(VK_LCONTROL, kSwallowed), Down('B', kSwallowed), Up('B', kSwallowed), Down('B', kSwallowed)},
     "B",
     {0x00, 0x05}},
    // A held right Ctrl repeating after a latched combination changes nothing.
    {"HeldModifierRepeatsChangeNothing",
     {Down(VK_RCONTROL, kSwallowed), Down('B', kSwallowed), Down(VK_RCONTROL, kSwallowed)},
     "Ctrl+B",
     {0x01, 0x05}},
    // Tab alone is the window's: the desktop and the window get both halves.
    {"LoneTabIsHandedOn", {Down(VK_TAB, kHandedOn), Up(VK_TAB, kHandedOn)}, kUntouchedLabel, kUntouchedCode},
    // The release of B after a fresh Shift press reset the combination is not
    // capture's, but its press was swallowed: the desktop never saw B go
    // down, so it must not see it come up either.
    {"ReleaseOfASwallowedPressIsSwallowed",
     {Down(VK_LCONTROL, kSwallowed), Down('B', kSwallowed), Down(VK_LSHIFT, kSwallowed), Up('B', kSwallowed)},
     "Shift",
     {0x02, 0x00}},
};

class HookCaptureTest : public CoreTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookCaptureTest, SlotFollowsTheHookRecords)
{
    Click(0);
    g_KeySlots[0].strLabel = kUntouchedLabel;
    g_KeySlots[0].keyCode = kUntouchedCode;
    HookKeysDown keys;
    const auto capture = [this](const KeyMessage &msg) { return core.PreTranslateMessage(msg); };
    for (size_t i = 0; i < GetParam().records.size(); ++i) {
        const Record &r = GetParam().records[i];
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(FeedHookRecord(keys, r.message, HookRecord(r.vk), capture), r.swallowed);
    }
    EXPECT_EQ(g_KeySlots[0].strLabel, GetParam().label);
    EXPECT_EQ(g_KeySlots[0].keyCode, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Sequences, HookCaptureTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

using HookStateTest = CoreTest;

// Before a slot is clicked and after a button is, capture takes nothing and
// the hook swallows nothing: every key reaches the desktop and the window.
TEST_F(HookStateTest, KeysOutsideCaptureAreHandedOn)
{
    HookKeysDown keys;
    const auto capture = [this](const KeyMessage &msg) { return core.PreTranslateMessage(msg); };
    const std::vector<Record> typed = {SysDown(VK_LMENU, kHandedOn), SysDown(VK_TAB, kHandedOn),
                                       SysUp(VK_TAB, kHandedOn),     SysUp(VK_LMENU, kHandedOn),
                                       Down(VK_LWIN, kHandedOn),     Up(VK_LWIN, kHandedOn)};
    for (const Record &r : typed)
        EXPECT_FALSE(FeedHookRecord(keys, r.message, HookRecord(r.vk), capture)) << r.vk;
    Click(2);
    Click(SLOT_LOAD);  // nothing is open, so its action is silent
    const KeyCode before = g_KeySlots[2].keyCode;
    for (const Record &r : typed)
        EXPECT_FALSE(FeedHookRecord(keys, r.message, HookRecord(r.vk), capture)) << r.vk;
    EXPECT_EQ(g_KeySlots[2].keyCode, before);
    EXPECT_EQ(core.m_accel.fVirt, 0);
}

// Ctrl held since before the hook came in: the system saw it go down, so its
// release goes on to the system although capture reads it too; swallowed, the
// desktop would keep Ctrl down after capture ends.
TEST_F(HookStateTest, ReleaseOfAKeyHeldBeforeTheHookIsHandedOn)
{
    Click(0);
    HookKeysDown keys;
    // The system reads Ctrl as down under both its names.
    NoteKeysHeld(keys, [](int vk) { return vk == VK_CONTROL || vk == VK_LCONTROL; });
    std::vector<KeyMessage> seen;
    const auto capture = [&](const KeyMessage &msg) {
        seen.push_back(msg);
        return core.PreTranslateMessage(msg);
    };
    EXPECT_TRUE(FeedHookRecord(keys, WM_KEYDOWN, HookRecord(VK_LCONTROL), capture));
    EXPECT_EQ(g_KeySlots[0].strLabel, "Ctrl");
    EXPECT_FALSE(FeedHookRecord(keys, WM_KEYUP, HookRecord(VK_LCONTROL), capture));
    EXPECT_EQ(g_KeySlots[0].strLabel, "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].alreadyDown) << "a held key's press is an auto-repeat";
    EXPECT_EQ(seen[0].vk, 0x11u);
    EXPECT_EQ(seen[1].message, static_cast<uint32_t>(WM_KEYUP));
    EXPECT_FALSE(seen[1].alreadyDown);
}

// The hook comes in while the held keys are read, and wine brings it the
// input still pending while it asks: a record that arrives then is newer than
// what the read says of its key.
struct HeldKeysCase {
    const char *name;
    Record duringRead;  // what the hook is given before the keys are read
    std::vector<int> held;  // the keys the read finds down, as it did before that record
    std::vector<Record> after;
    const char *label;
};

std::ostream &operator<<(std::ostream &os, const HeldKeysCase &c)
{
    return os << c.name;
}

const std::vector<HeldKeysCase> kHeldKeysCases = {
    // The Tab that moved the focus to the box is released while the keys are
    // read. Kept down, its next press would pass for an auto-repeat of the
    // latched Ctrl+Shift+F5, which capture takes, and the Tab would go nowhere.
    {"TabReleasedMeanwhileIsFreshAfterACombination",
     Up(VK_TAB, kHandedOn),
     {VK_TAB},
     {Down(VK_LCONTROL, kSwallowed), Down(VK_LSHIFT, kSwallowed), Down(VK_F5, kSwallowed), Up(VK_F5, kSwallowed),
      Up(VK_LSHIFT, kSwallowed), Up(VK_LCONTROL, kSwallowed), Down(VK_TAB, kHandedOn), Up(VK_TAB, kHandedOn)},
     "Ctrl+Shift+F5"},
    // Ctrl pressed while the keys are read, and taken: the system never saw
    // it go down, so its release is swallowed too.
    {"CtrlTakenMeanwhileIsNotTheSystems",
     Down(VK_LCONTROL, kSwallowed),
     {VK_CONTROL, VK_LCONTROL},
     {Down('B', kSwallowed), Up('B', kSwallowed), Up(VK_LCONTROL, kSwallowed)},
     "Ctrl+B"},
};

class HeldKeysTest : public CoreTest, public ::testing::WithParamInterface<HeldKeysCase> {};

TEST_P(HeldKeysTest, RecordsDuringTheReadOutweighIt)
{
    Click(0);
    HookKeysDown keys;
    const auto capture = [this](const KeyMessage &msg) { return core.PreTranslateMessage(msg); };
    const Record &meanwhile = GetParam().duringRead;
    bool fed = false;
    NoteKeysHeld(keys, [&](int vk) {
        if (!fed) {
            fed = true;
            EXPECT_EQ(FeedHookRecord(keys, meanwhile.message, HookRecord(meanwhile.vk), capture), meanwhile.swallowed);
        }
        const std::vector<int> &held = GetParam().held;
        return std::find(held.begin(), held.end(), vk) != held.end();
    });
    for (size_t i = 0; i < GetParam().after.size(); ++i) {
        const Record &r = GetParam().after[i];
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(FeedHookRecord(keys, r.message, HookRecord(r.vk), capture), r.swallowed);
    }
    EXPECT_EQ(g_KeySlots[0].strLabel, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(WhileTheHookComesIn, HeldKeysTest, ::testing::ValuesIn(kHeldKeysCases),
                         [](const auto &info) { return std::string(info.param.name); });

// What capture is given for one record: the hook's message kind, the
// window's virtual key and the repeat bit only on a press.
TEST(HookKeyMessageTest, RecordsBecomeWindowKeyMessages)
{
    struct Case {
        WPARAM message;
        DWORD hookVk;
        bool wasDown;
        uint32_t vk;
        bool alreadyDown;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_LSHIFT, false, 0x10, false},  {WM_KEYDOWN, VK_RSHIFT, true, 0x10, true},
        {WM_KEYUP, VK_LCONTROL, true, 0x11, false},   {WM_KEYDOWN, VK_RCONTROL, false, 0x11, false},
        {WM_SYSKEYDOWN, VK_LMENU, true, 0x12, true},  {WM_SYSKEYUP, VK_RMENU, true, 0x12, false},
        {WM_KEYDOWN, VK_LWIN, false, 0x5B, false},    {WM_KEYDOWN, VK_RWIN, false, 0x5C, false},
        {WM_SYSKEYDOWN, VK_F10, false, 0x79, false},  {WM_KEYDOWN, VK_CANCEL, false, 0x03, false},
        {WM_KEYDOWN, VK_NUMPAD7, false, 0x67, false},
    };
    for (const Case &c : cases) {
        const std::optional<KeyMessage> msg = KeyMessageFromHookRecord(c.message, HookRecord(c.hookVk), c.wasDown);
        ASSERT_TRUE(msg.has_value()) << c.hookVk;
        EXPECT_EQ(msg->message, static_cast<uint32_t>(c.message)) << c.hookVk;
        EXPECT_EQ(msg->vk, c.vk) << c.hookVk;
        EXPECT_EQ(msg->alreadyDown, c.alreadyDown) << c.hookVk;
    }
    EXPECT_FALSE(KeyMessageFromHookRecord(WM_CHAR, HookRecord('A'), false).has_value());
}

}  // namespace
