// The slot pictures of the Win32 window: each slot's normal and pressed
// picture decoded from the resources and brought to the screen's density;
// drawing keys out the see-through colour.
#include "win_slot_bitmap.h"

#include "res/ui_text.h"
#include "win_picture_scaling.h"

#include <memory>
#include <utility>

namespace {

void DestroySlotBitmap(SlotBitmap *bitmap)
{
    delete bitmap;  // the picture goes with its last owner
}

std::shared_ptr<const WinPicture> SharedPicture(unsigned id, int dpi)
{
    return std::shared_ptr<const WinPicture>(new WinPicture(LoadPictureForDpi(id, dpi, true)),
                                             [](const WinPicture *picture) {
                                                 WinPicture freed = *picture;
                                                 DeletePicture(freed);
                                                 delete picture;
                                             });
}

SlotBitmapPtr SlotBitmapOf(std::shared_ptr<const WinPicture> picture)
{
    return SlotBitmapPtr(new SlotBitmap{*picture, std::move(picture)}, SlotBitmapDeleter{&DestroySlotBitmap});
}

}  // namespace

SlotBitmapPtr LoadSlotBitmap(unsigned id, int dpi)
{
    return SlotBitmapOf(SharedPicture(id, dpi));
}

void ReloadSlotPictures(int dpi)
{
    // The slots showing one picture share its bitmap.
    AssignSlotPictures([dpi](uint32_t id) { return LoadSlotBitmap(id, dpi); },
                       [](const SlotBitmap &loaded) { return SlotBitmapOf(loaded.owner); });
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
