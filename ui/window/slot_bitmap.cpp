#include "slot_bitmap.h"

#include "res/images.h"
#include "transparent_colour.h"

#include <map>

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
    // The six key boxes show the same two pictures: each is keyed once, and
    // the slots' pixmaps share its pixels.
    std::map<unsigned, SlotBitmapPtr> loaded;
    const auto pictureOf = [&loaded, scale](unsigned id) {
        SlotBitmapPtr &first = loaded[id];
        if (!first) first = LoadSlotBitmap(id, scale);
        return SlotBitmapPtr(new SlotBitmap{first->pixmap}, SlotBitmapDeleter{&DestroySlotBitmap});
    };
    for (KeySlot &slot : g_KeySlots) {
        // A second load replaces the pictures; the first ones go with the old pointers.
        slot.pBitmap = pictureOf(slot.nBitmapId);
        slot.pPressedBitmap = pictureOf(slot.nPressedBitmapId);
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
