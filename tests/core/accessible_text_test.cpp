// What a screen reader reads for the nine regions, and when the window tells
// its front end that a name or the focus changed.
#include "accessible_text.h"
#include "core_fixture.h"
#include "keyboard_front_end.h"
#include "virtual_keys.h"

#include <set>

namespace {

using AccessibleTextTest = CoreTest;

TEST_F(AccessibleTextTest, NamesFollowTheModelAndTheLabels)
{
    struct Case {
        int model;
        int region;
        const char *name;
    };
    const Case cases[] = {
        {0, 1, "Key 2, Forward: F5"},           {0, 0, "Key 1, Down: Page Down"},   {0, 5, "Key 6, Pause: Up Arrow"},
        {1, 1, "Key 2, Play/Pause: Page Down"}, {1, 3, "Key 4, Plus: F5"},          {1, 4, "Key 5, Forward: Up Arrow"},
        {0, SLOT_DEFAULTS, "Restore Defaults"}, {1, SLOT_LOAD, "Load from Remote"}, {0, SLOT_SAVE, "Save to Remote"},
    };
    for (const Case &c : cases) {
        // Empties the bus and forgets the open remote of the previous case, so the remote plugged
        // next is the only one listed.
        ResetFake();
        PlugAndCheck(c.model);
        EXPECT_EQ(RegionAccessibleName(c.region, core.m_nDisplayState, g_KeySlots), c.name);
    }
}

TEST_F(AccessibleTextTest, WithoutARemoteOrACombination)
{
    // With no remote there is no model to name the key's function, so the name goes straight from
    // the key number to the label.
    g_KeySlots[0].strLabel = "Unknown";
    EXPECT_EQ(RegionAccessibleName(0, DISPLAY_NO_DEVICE, g_KeySlots), "Key 1: Unknown");
    g_KeySlots[2].strLabel.clear();
    EXPECT_EQ(RegionAccessibleName(2, DISPLAY_PX10, g_KeySlots), "Key 3, Back: empty");
    // One below the first region and one past the last: both give an empty name and must not index
    // the table.
    EXPECT_EQ(RegionAccessibleName(-1, DISPLAY_PX10, g_KeySlots), "");
    EXPECT_EQ(RegionAccessibleName(kSlotCount, DISPLAY_PX10, g_KeySlots), "");
}

TEST_F(AccessibleTextTest, CaptureChangesOneName)
{
    PlugAndCheck(0);
    Click(3);
    // Cleared after the click, so that what is counted below comes from the keys alone.
    host.nameChanges.clear();
    SendKey(core, WM_KEYDOWN, vk::Control);
    SendKey(core, WM_KEYDOWN, 0x42);
    // A release stores the same text again: no change to announce.
    SendKey(core, WM_KEYUP, 0x42);
    // Two entries for one box: Ctrl by itself changes the text, then B changes it to Ctrl+B.
    EXPECT_EQ(host.nameChanges, (std::vector<int>{3, 3}));
    EXPECT_EQ(RegionAccessibleName(3, core.m_nDisplayState, g_KeySlots), "Key 4, Up: Ctrl+B");
}

TEST_F(AccessibleTextTest, LoadChangesTheNamesThatChanged)
{
    PlugAndCheck(0);
    // Changes the remote's memory behind the window's back. After the first byte come pairs of
    // modifiers and usage, one per key: the second pair, 01 06, reads as Ctrl+C, and the sixth is
    // 00 29. The other four pairs match what is already shown, so just regions 1 and 5 are
    // announced.
    Fake().plugged.front().block = Block({0, 0x00, 0x4E, 0x01, 0x06, 0x00, 0x05, 0x00, 0x4B, 0x00, 0x51, 0x00, 0x29});
    host.nameChanges.clear();
    Click(SLOT_LOAD);
    EXPECT_EQ(host.nameChanges, (std::vector<int>{1, 5}));
    EXPECT_EQ(RegionAccessibleName(1, core.m_nDisplayState, g_KeySlots), "Key 2, Forward: Ctrl+C");
}

TEST_F(AccessibleTextTest, RestoreAnnouncesBeforeItsMessageBox)
{
    PlugAndCheck(0);
    Click(0);
    SendKey(core, WM_KEYDOWN, 0x42);
    host.nameChanges.clear();
    host.yesNoAnswer = IDYES;
    std::vector<int> namesChangedAtTheBox;
    // The hook runs at each box and overwrites the snapshot, so the one from the last box is what
    // remains.
    host.whileModal = [&] { namesChangedAtTheBox = host.nameChanges; };
    Click(SLOT_DEFAULTS);
    EXPECT_EQ(host.nameChanges, std::vector<int>{0});
    // The last box (the outcome) stands over the restored labels, announced.
    EXPECT_EQ(namesChangedAtTheBox, host.nameChanges);
}

TEST_F(AccessibleTextTest, ANewModelRenamesTheBoxes)
{
    PlugAndCheck(0);
    Fake().plugged.clear();
    host.nameChanges.clear();
    // The earlier remote left without a notification, so this check is the first to find it gone.
    PlugAndCheck(1);
    // The model's key names change all six; the buttons stay.
    EXPECT_EQ(std::set<int>(host.nameChanges.begin(), host.nameChanges.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(AccessibleTextTest, PickedCombinationIsAnnounced)
{
    PlugAndCheck(0);
    host.nameChanges.clear();
    // Both records are emptied because one pick must report two things, the focus moving to its
    // box and the box's new name.
    host.focusChanges.clear();
    core.ApplyPickedCombination(4, {true, false, true, 0x2E});
    EXPECT_EQ(host.focusChanges, std::vector<int>{4});
    EXPECT_EQ(host.nameChanges, std::vector<int>{4});
}

}  // namespace
