// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources and brought to the screen's density;
// drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

#include "res/ui_text.h"
#include "win_picture_scaling.h"

namespace {

void DestroySlotBitmap(SlotBitmap *bitmap)
{
    DeletePicture(bitmap->picture);
    delete bitmap;
}

}  // namespace

SlotBitmapPtr LoadSlotBitmap(unsigned id, int dpi)
{
    return SlotBitmapPtr(new SlotBitmap{LoadPictureForDpi(id, dpi, true)}, SlotBitmapDeleter{&DestroySlotBitmap});
}

void ReloadSlotPictures(int dpi)
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures; the first ones go with the old pointers.
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId, dpi);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId, dpi);
    }
}

void LoadSlotBitmaps(int dpi)
{
    ReloadSlotPictures(dpi);
    for (KeySlot &slot : g_KeySlots)
        slot.strLabel = QT_TRANSLATE_NOOP("CVelorinDlg", "Unknown");  // translated where it is drawn
}

void DeleteSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        slot.pBitmap.reset();
        slot.pPressedBitmap.reset();
    }
}
