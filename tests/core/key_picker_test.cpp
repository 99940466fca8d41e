// The key picker: a combination picked is stored with the same text and
// KeyCode as typing it, the list and its search, and the box menu's keys.
#include "core_fixture.h"
#include "key_picker.h"
#include "key_table.h"
#include "keyboard_front_end.h"
#include "virtual_keys.h"

#include <ostream>
#include <set>

namespace {

struct PickCase {
    const char *name;
    // The fields are Ctrl, Shift, Alt and the virtual key, with 0 for modifiers alone. There is no
    // field for the Windows key, which is picked as the key itself.
    PickedCombination picked;
    // The presses that type it (modifiers first); empty where no keyboard can.
    std::vector<uint32_t> typed;
    const char *label;
    KeyCode code;
};

std::ostream &operator<<(std::ostream &os, const PickCase &c)
{
    return os << c.name;
}

// The modifiers add up to the first byte and the key gives the second: Ctrl and Shift with 0x74
// make 0x01 + 0x02 = 0x03 and usage 0x3E. A modifier or Windows key picked as the key moves into
// the first byte and leaves the usage 0, so Ctrl with 0x5B is {0x09, 0x00}.
const PickCase kPickCases[] = {
    {"CtrlShiftF5", {true, true, false, 0x74}, {vk::Control, vk::Shift, 0x74}, "Ctrl+Shift+F5", {0x03, 0x3E}},
    {"CtrlAltDelete", {true, false, true, 0x2E}, {vk::Control, vk::Menu, 0x2E}, "Ctrl+Alt+Delete", {0x05, 0x4C}},
    {"WindowsKey", {false, false, false, 0x5B}, {0x5B}, "Windows key", {0x08, 0x00}},
    {"CtrlWindowsKey", {true, false, false, 0x5B}, {vk::Control, 0x5B}, "Ctrl+Windows key", {0x09, 0x00}},
    {"AltF4", {false, false, true, 0x73}, {vk::Menu, 0x73}, "Alt+F4", {0x04, 0x3D}},
    {"Esc", {false, false, false, 0x1B}, {0x1B}, "Esc", {0x00, 0x29}},
    {"Enter", {false, false, false, 0x0D}, {0x0D}, "Enter", {0x00, 0x28}},
    // Keys no test keyboard has.
    {"Attention", {false, false, false, 0xF6}, {0xF6}, "Attnention", {0x00, 0x9A}},
    {"ShiftExsel", {false, true, false, 0xF8}, {vk::Shift, 0xF8}, "Shift+Exsel", {0x02, 0xA4}},
    {"CtrlSeparator", {true, false, false, 0x6C}, {vk::Control, 0x6C}, "Ctrl+Separator", {0x01, 0x9F}},
    // Ctrl picked as the key is the held modifier, as typing records it.
    {"CtrlPickedAsTheKey", {false, false, false, vk::Control}, {vk::Control}, "Ctrl", {0x01, 0x00}},
    {"ShiftAltAlone", {false, true, true, 0}, {vk::Shift, vk::Menu}, "Shift+Alt", {0x06, 0x00}},
    {"ShiftAltNum5", {false, true, true, 0x65}, {vk::Shift, vk::Menu, 0x65}, "Shift+Alt+Num 5", {0x06, 0x5D}},
    // A lone Tab moves the focus when typed; picked, it is stored.
    {"TabAlone", {false, false, false, vk::Tab}, {}, "Tab", {0x00, 0x2B}},
};

class PickTest : public CoreTest, public ::testing::WithParamInterface<PickCase> {
protected:
    // Opening a remote and reading it here is what allows the save test below: Save refuses slots
    // that were not read from the open remote.
    PickTest() { PlugAndCheck(0); }
};

TEST_P(PickTest, StoredAsTypingStoresIt)
{
    const PickCase &c = GetParam();
    EXPECT_EQ(PickedText(c.picked), c.label);
    EXPECT_EQ(PickedKeyCode(c.picked), c.code);

    core.ApplyPickedCombination(2, c.picked);
    EXPECT_EQ(g_KeySlots[2].strLabel, c.label);
    EXPECT_EQ(g_KeySlots[2].keyCode, c.code);
    // Picking also selects the box and switches capture on, as a click would, so the user can go
    // on typing in the same place.
    EXPECT_EQ(core.FocusedRegion(), 2);
    EXPECT_TRUE(core.IsCaptureActive());

    // Tab alone has no typed counterpart, because capture hands it on. For that case only the
    // picked half is checked.
    if (!c.typed.empty()) {
        // Typed into another box, with every key still held: the same result.
        Click(5);
        // Only Alt itself is sent as a system key. In AltF4 the F4 comes as a plain key-down and
        // must still give Alt+F4, so the combination rests on the gathered modifiers and not on
        // the kind of message.
        for (const uint32_t key : c.typed)
            ASSERT_TRUE(core.PreTranslateMessage(
                {static_cast<uint32_t>(key == vk::Menu ? WM_SYSKEYDOWN : WM_KEYDOWN), key, false}));
        EXPECT_EQ(g_KeySlots[5].strLabel, g_KeySlots[2].strLabel);
        EXPECT_EQ(g_KeySlots[5].keyCode, g_KeySlots[2].keyCode);
    }
}

TEST_P(PickTest, SavedToTheRemote)
{
    core.ApplyPickedCombination(1, GetParam().picked);
    Fake().writes.clear();
    ASSERT_TRUE(core.SaveKeyValue());
    ASSERT_EQ(Fake().writes.size(), 1u);
    // Box 1 has its modifiers at byte 1 + 2 * 1 = 3 and its usage at byte 4. Ctrl+Alt+Delete
    // therefore puts 0x05 and 0x4C there.
    EXPECT_EQ(Fake().writes[0][3], GetParam().code.mods);
    EXPECT_EQ(Fake().writes[0][4], GetParam().code.usage);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickTest, ::testing::ValuesIn(kPickCases),
                         [](const auto &info) { return std::string(info.param.name); });

using PickedCaptureTest = CoreTest;

// The picker may close on a key press whose release reaches the core afterwards. If the pick were
// not latched, the Ctrl release would take Ctrl out of it.
TEST_F(PickedCaptureTest, APickedCombinationIsLatched)
{
    PlugAndCheck(0);
    core.ApplyPickedCombination(0, {true, false, true, 0x2E});
    // The release of the key that closed the picker keeps it...
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYUP, vk::Return, false}));
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYUP, vk::Control, false}));
    EXPECT_EQ(g_KeySlots[0].strLabel, "Ctrl+Alt+Delete");
    // ...and a fresh press starts a new combination.
    EXPECT_TRUE(core.PreTranslateMessage({WM_KEYDOWN, 0x42, false}));
    EXPECT_EQ(g_KeySlots[0].strLabel, "B");
}

// A button's index and -1 must both be refused before the slots are indexed. The focus stays at
// -1, so a refused pick does not switch capture on.
TEST_F(PickedCaptureTest, NotABox)
{
    PlugAndCheck(0);
    const std::string before = g_KeySlots[SLOT_SAVE].strLabel;
    core.ApplyPickedCombination(SLOT_SAVE, {true, false, false, 0x41});
    core.ApplyPickedCombination(-1, {true, false, false, 0x41});
    EXPECT_EQ(g_KeySlots[SLOT_SAVE].strLabel, before);
    EXPECT_EQ(core.FocusedRegion(), -1);
}

TEST(PickerKeys, EveryTableNameOnceInTableOrder)
{
    const auto &keys = PickerKeys();
    std::set<std::string> names;
    // The insert reports false for a name already in the set, which catches duplicates. The loop
    // over the table then makes sure that leaving out the second Windows key lost no other name.
    for (const PickerKey &key : keys)
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " twice";
    for (const KeyTableEntry &row : KeyTable())
        EXPECT_EQ(names.count(row.name), 1u) << row.name;
    EXPECT_EQ(keys.size(), size_t(kKeyTableRows - 1));  // the two Windows keys share one name
    EXPECT_STREQ(keys.front().name, "0");
    EXPECT_STREQ(keys.back().name, "Windows key");
    // The entry that stands for both Windows keys carries the code 0x5B, which is the one the
    // picker hands over.
    EXPECT_EQ(keys.back().vk, 0x5B);
}

struct SearchCase {
    const char *search;
    std::vector<std::string> names;
};

// The search ignores case and outer blanks and matches anywhere in the name, while inner blanks
// count: "  f1 " finds F1 and F10 to F12, but "num 1" does not find Num Lock. The lists are
// compared in order, so the results must keep the table's order.
TEST(PickerKeys, Search)
{
    const SearchCase cases[] = {
        {"win", {"Windows key"}},
        {"  f1 ", {"F1", "F10", "F11", "F12"}},
        {"ARROW", {"Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow"}},
        {"num 1", {"Num 1"}},
        {"lock", {"Caps Lock", "Num Lock", "Scroll Lock"}},
        {"zzz", {}},
    };
    for (const SearchCase &c : cases) {
        std::vector<std::string> found;
        for (const PickerKey &key : FilterPickerKeys(c.search))
            found.push_back(key.name);
        EXPECT_EQ(found, c.names) << "search \"" << c.search << "\"";
    }
    EXPECT_EQ(FilterPickerKeys("").size(), PickerKeys().size());
}

TEST(PickerKeys, StartsFromWhatTheBoxHolds)
{
    // Every key with every modifier comes back as itself.
    for (const PickerKey &key : PickerKeys()) {
        // Four mixes of Ctrl (0x01), Shift (0x02) and Alt (0x04): none, Ctrl alone, Shift with
        // Alt, and all three.
        for (const uint8_t mods : {0x00, 0x01, 0x06, 0x07}) {
            const KeyCode code{mods, KeyTable()[*FindKeyByVk(key.vk)].usage};
            if (key.vk == 0x5B) continue;  // usage 0xFF: below
            const PickedCombination picked = PickedFromKeyCode(code);
            // Getting the same key back requires that no two of these keys share a usage. A new
            // table row that reuses one would fail here.
            EXPECT_EQ(picked.vk, key.vk) << key.name;
            EXPECT_EQ(picked.ctrl, (mods & KC_CTRL) != 0);
            EXPECT_EQ(picked.alt, (mods & KC_ALT) != 0);
        }
    }
    // The Windows key is recognised in two forms: as modifier bit 0x08 with usage 0, and as usage
    // 0xFF. The other modifiers survive in both.
    EXPECT_EQ(PickedFromKeyCode({0x09, 0x00}), (PickedCombination{true, false, false, 0x5B}));
    EXPECT_EQ(PickedFromKeyCode({0x02, 0xFF}), (PickedCombination{false, true, false, 0x5B}));
    EXPECT_EQ(PickedFromKeyCode({0x00, 0x00}), PickedCombination{});
    // An empty combination cannot be picked, but a modifier without a key can, matching what
    // capture stores for a held Alt.
    EXPECT_FALSE(IsPickable(PickedCombination{}));
    EXPECT_TRUE(IsPickable({false, false, true, 0}));
}

struct MenuRegionCase {
    int slotOrMinusOne;  // where the right click lands: a slot's centre, or between
    int displayState;
    int expected;
};

// Being inside a slot's rectangle is not enough: buttons have no menu, and box 3 gives -1 while no
// device is shown, although the point lies at its centre.
TEST(BoxMenu, OfferedOnVisibleBoxesOnly)
{
    const MenuRegionCase cases[] = {
        {0, DISPLAY_PX10, 0},          {5, DISPLAY_PX20, 5},
        {SLOT_SAVE, DISPLAY_PX10, -1}, {SLOT_DEFAULTS, DISPLAY_PX20, -1},
        {-1, DISPLAY_PX10, -1},        {3, DISPLAY_NO_DEVICE, -1},
    };
    for (const MenuRegionCase &c : cases) {
        POINT p{300, 20};  // the header band: no region
        if (c.slotOrMinusOne >= 0) {
            const RECT &r = g_KeySlots[c.slotOrMinusOne].rcArea;
            p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        EXPECT_EQ(BoxMenuRegionAt(p, c.displayState), c.expected) << c.slotOrMinusOne << " in " << c.displayState;
    }
}

class BoxMenuKeyTest : public CoreTest {
protected:
    // Box 1 of the factory Px10 block holds F5, the value the tests below expect to find again
    // once the menu has opened.
    BoxMenuKeyTest()
    {
        PlugAndCheck(0);
        Click(1);
        host.boxMenus.clear();
    }
};

// The menu key is taken but never recorded, so it cannot be assigned to a box by typing it.
TEST_F(BoxMenuKeyTest, MenuKeyOpensTheFocusedBoxsMenu)
{
    EXPECT_EQ(TapKey(core, vk::Apps), KeyRoute::Captured);
    EXPECT_EQ(host.boxMenus, std::vector<int>{1});
    EXPECT_EQ(g_KeySlots[1].strLabel, "F5");
}

TEST_F(BoxMenuKeyTest, ShiftF10PutsBackWhatShiftShowed)
{
    // By the time F10 arrives, Shift has already replaced F5 in the box. The core must therefore
    // keep the earlier text and code and put both back when the pair turns out to be a menu
    // request.
    ASSERT_EQ(SendKey(core, WM_KEYDOWN, vk::Shift), KeyRoute::Captured);
    ASSERT_EQ(g_KeySlots[1].strLabel, "Shift");
    EXPECT_EQ(SendKey(core, WM_SYSKEYDOWN, vk::F10), KeyRoute::Captured);
    EXPECT_EQ(host.boxMenus, std::vector<int>{1});
    // The keys that opened it come up after the menu: they change nothing.
    EXPECT_EQ(SendKey(core, WM_SYSKEYUP, vk::F10), KeyRoute::HandedOn);
    // Opening the menu drops the gathered modifiers. If Shift were still counted as held, its
    // release would empty the box, as it does for a lone Shift.
    EXPECT_EQ(SendKey(core, WM_KEYUP, vk::Shift), KeyRoute::HandedOn);
    EXPECT_EQ(g_KeySlots[1].strLabel, "F5");
    EXPECT_EQ(g_KeySlots[1].keyCode, (KeyCode{0x00, 0x3E}));
    // The next combination is typed as ever.
    SendKey(core, WM_KEYDOWN, 0x42);
    EXPECT_EQ(g_KeySlots[1].strLabel, "B");
}

// Only Shift alone turns F10 into a menu request. With Ctrl held as well it is an ordinary
// combination, and the box keeps it.
TEST_F(BoxMenuKeyTest, F10WithOtherModifiersIsCaptured)
{
    SendKey(core, WM_KEYDOWN, vk::Control);
    SendKey(core, WM_KEYDOWN, vk::Shift);
    EXPECT_EQ(SendKey(core, WM_SYSKEYDOWN, vk::F10), KeyRoute::Captured);
    EXPECT_TRUE(host.boxMenus.empty());
    EXPECT_EQ(g_KeySlots[1].strLabel, "Ctrl+Shift+F10");
}

// With a button selected capture is off and there is no box to open a menu for, so the key goes on
// to the dialog.
TEST_F(BoxMenuKeyTest, NoBoxMenuOnAButton)
{
    Click(SLOT_LOAD);
    EXPECT_EQ(SendKey(core, WM_KEYDOWN, vk::Apps), KeyRoute::HandedOn);
    EXPECT_TRUE(host.boxMenus.empty());
}

}  // namespace
