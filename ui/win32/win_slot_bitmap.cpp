// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources; drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

#include "win_picture_scaling.h"

SlotBitmap *LoadSlotBitmap(unsigned id, int dpi)
{
    return new SlotBitmap{LoadPictureForDpi(id, dpi, true)};
}

void DeleteSlotBitmap(SlotBitmap *&bitmap)
{
    if (bitmap) DeletePicture(bitmap->picture);
    delete bitmap;
    bitmap = nullptr;
}

void ReloadSlotPictures(int dpi)
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures instead of leaking the first ones.
        DeleteSlotBitmap(slot.pBitmap);
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId, dpi);
        DeleteSlotBitmap(slot.pPressedBitmap);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId, dpi);
    }
}

void LoadSlotBitmaps(int dpi)
{
    ReloadSlotPictures(dpi);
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
