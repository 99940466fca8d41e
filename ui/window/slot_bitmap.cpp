/*
 * Loads slot pictures, keys out their transparent colour and puts them into the global g_KeySlots
 * or removes them again. Each picture travels in a SlotBitmapPtr that carries its own deleter, so
 * resetting the pointer is enough to free it.
 */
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
    // Carries the pixel ratio over to the keyed image: 100 pixels at ratio 2 are drawn 50 wide.
    keyed.setDevicePixelRatio(stored.devicePixelRatio());
    return SlotBitmapPtr(new SlotBitmap{QPixmap::fromImage(keyed)}, SlotBitmapDeleter{&DestroySlotBitmap});
}

void ReloadSlotPictures(int scale)
{
    // Each picture is keyed once; the slots showing it share its pixels.
    AssignSlotPictures([scale](uint32_t id) { return LoadSlotBitmap(id, scale); },
                       [](const SlotBitmap &loaded) {
                           // Every slot owns a separate SlotBitmap, but copying a QPixmap shares
                           // its data.
                           return SlotBitmapPtr(new SlotBitmap{loaded.pixmap}, SlotBitmapDeleter{&DestroySlotBitmap});
                       });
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
