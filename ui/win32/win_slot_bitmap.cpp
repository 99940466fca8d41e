// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources; drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

namespace {

void DestroySlotBitmap(SlotBitmap *bitmap)
{
    DeletePicture(bitmap->picture);
    delete bitmap;
}

}  // namespace

SlotBitmapPtr LoadSlotBitmap(unsigned id)
{
    return SlotBitmapPtr(new SlotBitmap{LoadPicture(id)}, SlotBitmapDeleter{&DestroySlotBitmap});
}

void LoadSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures; the first ones go with the old pointers.
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId);
        slot.strLabel = "Unknown";
    }
}

void DeleteSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        slot.pBitmap.reset();
        slot.pPressedBitmap.reset();
    }
}
