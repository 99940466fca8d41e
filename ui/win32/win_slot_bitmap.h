// A loaded slot picture of the Win32 window.
#ifndef VELORIN_WIN_SLOT_BITMAP_H
#define VELORIN_WIN_SLOT_BITMAP_H

#include "key_slots.h"
#include "win_picture.h"

#include <memory>

struct SlotBitmap {
    WinPicture picture;  // drawn; its bitmap is the owner's
    // The slots that show one picture share it: it is freed with the last of them.
    std::shared_ptr<const WinPicture> owner;
};

// The picture of a bitmap id for a screen of `dpi` (win_picture_scaling.h),
// freed through its pointer.
SlotBitmapPtr LoadSlotBitmap(unsigned id, int dpi = 96);

// Loads both pictures of every slot for a screen of `dpi` and sets every label to "Unknown".
void LoadSlotBitmaps(int dpi = 96);

// Replaces both pictures of every slot with those for a screen of `dpi`; the labels stay.
void ReloadSlotPictures(int dpi);

// Frees the pictures of every slot (the window does this when it goes).
void DeleteSlotBitmaps();

#endif
