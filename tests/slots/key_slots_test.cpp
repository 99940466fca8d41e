/*
 * Pins the slot table's starting state, the edges of the hit test and what ResetKeySlots restores,
 * working directly on the global g_KeySlots. An area holds its left and top edges but not its
 * right and bottom ones, and a hit test of -1 means no slot. The tests share that one table, and
 * the reset test overwrites all its areas, so the others rely on finding it back at its start.
 */
#include "key_slots.h"

#include <gtest/gtest.h>

namespace {

// The table is put back around every test by the program's main.
class KeySlotsTest : public testing::Test {};

// Only the values that differ from slot to slot; the other fields start out empty in every slot
// and are checked against constants.
struct FixedSlot {
    uint8_t kind;
    RECT area;
    uint32_t bitmap;
    uint32_t pressedBitmap;
};

TEST_F(KeySlotsTest, StartsWithTheFixedLayoutAndNoAssignment)
{
    const FixedSlot expected[kSlotCount] = {
        {SLOT_KEY, {375, 160, 557, 191}, 131, 133},    {SLOT_KEY, {375, 92, 557, 123}, 131, 133},
        {SLOT_KEY, {25, 160, 207, 191}, 131, 133},     {SLOT_KEY, {25, 92, 207, 123}, 131, 133},
        {SLOT_KEY, {375, 228, 557, 259}, 131, 133},    {SLOT_KEY, {25, 228, 207, 259}, 131, 133},
        {SLOT_BUTTON, {33, 368, 184, 396}, 134, 135},  {SLOT_BUTTON, {222, 368, 373, 396}, 136, 137},
        {SLOT_BUTTON, {407, 368, 558, 396}, 138, 139},
    };
    for (int i = 0; i < kSlotCount; ++i) {
        SCOPED_TRACE(i);
        const KeySlot &slot = g_KeySlots[i];
        const FixedSlot &want = expected[i];
        EXPECT_EQ(slot.nKind, want.kind);
        EXPECT_EQ(slot.rcArea.left, want.area.left);
        EXPECT_EQ(slot.rcArea.top, want.area.top);
        EXPECT_EQ(slot.rcArea.right, want.area.right);
        EXPECT_EQ(slot.rcArea.bottom, want.area.bottom);
        EXPECT_EQ(slot.nBitmapId, want.bitmap);
        EXPECT_EQ(slot.nPressedBitmapId, want.pressedBitmap);
        EXPECT_EQ(slot.bPressed, 0);
        EXPECT_EQ(slot.pBitmap, nullptr);
        EXPECT_EQ(slot.pPressedBitmap, nullptr);
        EXPECT_EQ(slot.keyCode, KeyCode{});
        EXPECT_EQ(slot.strLabel, "");
        // Each area is exactly the size of its bitmaps.
        const bool key = want.kind == SLOT_KEY;
        // For a key 557 - 375 = 182 wide and 191 - 160 = 31 high; for a button 184 - 33 = 151 and
        // 396 - 368 = 28.
        EXPECT_EQ(slot.rcArea.right - slot.rcArea.left, key ? 182 : 151);
        EXPECT_EQ(slot.rcArea.bottom - slot.rcArea.top, key ? 31 : 28);
    }
}

TEST_F(KeySlotsTest, HitTestEdgesAndGaps)
{
    // The second value is the index in the table. Slot 1 is {375, 92, 557, 123}, so (556, 122) is
    // its last inside point.
    const std::pair<POINT, int> cases[] = {
        {{375, 92}, 1},  // top-left corner belongs to the slot
        {{557, 100}, -1},  // right edge does not
        {{400, 123}, -1},  // bottom edge does not
        {{556, 122}, 1},  {{374, 92}, -1}, {{375, 91}, -1},  {{25, 160}, 2},
        {{206, 258}, 5},  {{33, 368}, 6},  {{183, 395}, 6},  {{222, 368}, 7},
        {{407, 368}, 8},  {{557, 395}, 8}, {{558, 395}, -1}, {{300, 200}, -1},  // the remote's picture
        {{200, 380}, -1},  // between two buttons
        {{300, 140}, -1}, {{0, 0}, -1},    {{-1, -1}, -1},   {{599, 399}, -1},
    };
    for (const auto &[pt, slot] : cases) {
        SCOPED_TRACE(testing::Message() << "(" << pt.x << ", " << pt.y << ")");
        EXPECT_EQ(HitTestSlot(pt), slot);
    }
}

TEST_F(KeySlotsTest, EverySlotOwnsItsInsideCornersOnly)
{
    for (int i = 0; i < kSlotCount; ++i) {
        SCOPED_TRACE(i);
        const RECT rc = g_KeySlots[i].rcArea;
        EXPECT_EQ(HitTestSlot({rc.left, rc.top}), i);
        EXPECT_EQ(HitTestSlot({rc.right - 1, rc.top}), i);
        EXPECT_EQ(HitTestSlot({rc.left, rc.bottom - 1}), i);
        EXPECT_EQ(HitTestSlot({rc.right - 1, rc.bottom - 1}), i);
        // These points must hit no slot at all, not merely miss slot i, so neighbouring areas need
        // a gap between them.
        EXPECT_EQ(HitTestSlot({rc.right, rc.top}), -1);
        EXPECT_EQ(HitTestSlot({rc.left, rc.bottom}), -1);
        EXPECT_EQ(HitTestSlot({rc.left - 1, rc.top}), -1);
        EXPECT_EQ(HitTestSlot({rc.left, rc.top - 1}), -1);
        EXPECT_EQ(HitTestSlot({rc.right, rc.bottom}), -1);
    }
}

TEST_F(KeySlotsTest, AreasDoNotOverlap)
{
    for (int32_t y = 0; y < 400; ++y) {
        for (int32_t x = 0; x < 600; ++x) {
            int holders = 0;
            for (const KeySlot &slot : g_KeySlots) {
                const RECT &rc = slot.rcArea;
                // Applies the edge rule by hand, because HitTestSlot returns a single index and
                // could not show that two slots hold the same point.
                holders += (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) ? 1 : 0;
            }
            // ASSERT ends the test at the first shared point; EXPECT could report up to 240,000 of
            // them.
            ASSERT_LE(holders, 1) << "(" << x << ", " << y << ")";
        }
    }
}

TEST_F(KeySlotsTest, ResetForgetsAssignmentsAndState)
{
    for (KeySlot &slot : g_KeySlots) {
        slot.bPressed = 1;
        slot.keyCode = KeyCode{0x01, 0x06};
        slot.strLabel = "Ctrl+C";
        slot.rcArea = RECT{0, 0, 600, 400};
    }
    // The point lies in a gap of the starting layout. With every area widened to 600 x 400 the
    // first slot takes it, and -1 after the reset shows the areas came back too.
    EXPECT_EQ(HitTestSlot({300, 200}), 0);
    ResetKeySlots();
    EXPECT_EQ(HitTestSlot({300, 200}), -1);
    for (const KeySlot &slot : g_KeySlots) {
        EXPECT_EQ(slot.bPressed, 0);
        EXPECT_EQ(slot.keyCode, KeyCode{});
        EXPECT_EQ(slot.strLabel, "");
    }
    EXPECT_EQ(g_KeySlots[0].rcArea.left, 375);
}

}  // namespace
