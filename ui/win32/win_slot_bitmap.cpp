// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources; drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

#include "res/ui_text.h"

SlotBitmap *LoadSlotBitmap(unsigned id)
{
    return new SlotBitmap{LoadPicture(id)};
}

void DeleteSlotBitmap(SlotBitmap *&bitmap)
{
    if (bitmap) DeletePicture(bitmap->picture);
    delete bitmap;
    bitmap = nullptr;
}

void LoadSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures instead of leaking the first ones.
        DeleteSlotBitmap(slot.pBitmap);
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId);
        DeleteSlotBitmap(slot.pPressedBitmap);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId);
        slot.strLabel = QT_TRANSLATE_NOOP("CVelorinDlg", "Unknown");  // translated where it is drawn
    }
}

void DeleteSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        DeleteSlotBitmap(slot.pBitmap);
        DeleteSlotBitmap(slot.pPressedBitmap);
    }
}
