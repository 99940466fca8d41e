#include "slot_bitmap.h"

#include "res/images.h"
#include "transparent_colour.h"

SlotBitmap *LoadSlotBitmap(unsigned id, int scale)
{
    const QImage stored = LoadResourceBitmap(id, scale);
    QImage keyed = KeyOutTransparentColour(stored);
    keyed.setDevicePixelRatio(stored.devicePixelRatio());
    return new SlotBitmap{QPixmap::fromImage(keyed)};
}

void ReloadSlotPictures(int scale)
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures instead of leaking the first ones.
        delete slot.pBitmap;
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId, scale);
        delete slot.pPressedBitmap;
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
        delete slot.pBitmap;
        slot.pBitmap = nullptr;
        delete slot.pPressedBitmap;
        slot.pPressedBitmap = nullptr;
    }
}
