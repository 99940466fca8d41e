// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources; drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

SlotBitmap *LoadSlotBitmap(unsigned id, int scale)
{
    return new SlotBitmap{LoadPicture(id, scale)};
}

void DeleteSlotBitmap(SlotBitmap *&bitmap)
{
    if (bitmap) DeletePicture(bitmap->picture);
    delete bitmap;
    bitmap = nullptr;
}

void ReloadSlotPictures(int scale)
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures instead of leaking the first ones.
        DeleteSlotBitmap(slot.pBitmap);
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId, scale);
        DeleteSlotBitmap(slot.pPressedBitmap);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId, scale);
    }
}

void LoadSlotBitmaps(int scale)
{
    ReloadSlotPictures(scale);
    for (KeySlot &slot : g_KeySlots)
        slot.strLabel = "Unknown";
}

void DeleteSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        DeleteSlotBitmap(slot.pBitmap);
        DeleteSlotBitmap(slot.pPressedBitmap);
    }
}
