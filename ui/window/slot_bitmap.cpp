#include "slot_bitmap.h"

#include "res/images.h"
#include "transparent_colour.h"

SlotBitmap *LoadSlotBitmap(unsigned id)
{
    return new SlotBitmap{QPixmap::fromImage(KeyOutTransparentColour(LoadResourceBitmap(id)))};
}

void LoadSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures instead of leaking the first ones.
        delete slot.pBitmap;
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId);
        delete slot.pPressedBitmap;
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId);
        slot.strLabel = QT_TRANSLATE_NOOP("CVelorinDlg", "Unknown");  // translated where it is drawn
    }
}

void DeleteSlotBitmaps()
{
    for (KeySlot &slot : g_KeySlots) {
        delete slot.pBitmap;
        slot.pBitmap = nullptr;
        delete slot.pPressedBitmap;
        slot.pPressedBitmap = nullptr;
    }
}
