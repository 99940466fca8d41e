#include "slot_bitmap.h"

#include "res/images.h"
#include "transparent_colour.h"

namespace {

void DestroySlotBitmap(SlotBitmap *bitmap)
{
    delete bitmap;
}

}  // namespace

SlotBitmapPtr LoadSlotBitmap(unsigned id, int scale)
{
    const QImage stored = LoadResourceBitmap(id, scale);
    QImage keyed = KeyOutTransparentColour(stored);
    keyed.setDevicePixelRatio(stored.devicePixelRatio());
    return SlotBitmapPtr(new SlotBitmap{QPixmap::fromImage(keyed)}, SlotBitmapDeleter{&DestroySlotBitmap});
}

void ReloadSlotPictures(int scale)
{
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures; the first ones go with the old pointers.
        slot.pBitmap = LoadSlotBitmap(slot.nBitmapId, scale);
        slot.pPressedBitmap = LoadSlotBitmap(slot.nPressedBitmapId, scale);
    }
}

void LoadSlotBitmaps(int scale)
{
    ReloadSlotPictures(scale);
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
