#include "slot_bitmap.h"

#include "res/images.h"
#include "transparent_colour.h"

namespace {

void DestroySlotBitmap(SlotBitmap *bitmap)
{
    delete bitmap;
}

}  // namespace

SlotBitmapPtr LoadSlotBitmap(unsigned id)
{
    return SlotBitmapPtr(new SlotBitmap{QPixmap::fromImage(KeyOutTransparentColour(LoadResourceBitmap(id)))},
                         SlotBitmapDeleter{&DestroySlotBitmap});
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
