// Run as one program, in this order: the first test leaves the slot table
// changed and holding pictures; the second finds the table back at its start
// and the first test's pictures freed, with no fixture of its own doing it.
#include "key_slots.h"

#include <gtest/gtest.h>

// The table never looks inside a picture; this one only counts its frees.
struct SlotBitmap {
    int tag;
};

namespace {

int g_freed = 0;

void CountingDestroy(SlotBitmap *bitmap)
{
    ++g_freed;
    delete bitmap;
}

TEST(SlotTableIsolation, ATestLeavesTheTableChanged)
{
    for (KeySlot &slot : g_KeySlots) {
        slot.pBitmap = SlotBitmapPtr(new SlotBitmap{1}, SlotBitmapDeleter{&CountingDestroy});
        slot.pPressedBitmap = SlotBitmapPtr(new SlotBitmap{2}, SlotBitmapDeleter{&CountingDestroy});
        slot.bPressed = 1;
        slot.keyCode = KeyCode{0x01, 0x06};
        slot.strLabel = "Ctrl+C";
        slot.rcArea = RECT{0, 0, 600, 400};
    }
    EXPECT_EQ(g_freed, 0);
}

TEST(SlotTableIsolation, TheNextFindsItAtItsStartAndThePicturesFreed)
{
    EXPECT_EQ(g_freed, 2 * kSlotCount);
    for (const KeySlot &slot : g_KeySlots) {
        EXPECT_EQ(slot.pBitmap, nullptr);
        EXPECT_EQ(slot.pPressedBitmap, nullptr);
        EXPECT_EQ(slot.bPressed, 0);
        EXPECT_EQ(slot.keyCode, KeyCode{});
        EXPECT_EQ(slot.strLabel, "");
    }
    EXPECT_EQ(HitTestSlot({300, 200}), -1);
}

}  // namespace
