// A loaded slot picture of the Win32 window.
#ifndef VELORIN_WIN_SLOT_BITMAP_H
#define VELORIN_WIN_SLOT_BITMAP_H

#include "key_slots.h"
#include "win_picture.h"

struct SlotBitmap {
    WinPicture picture;
};

SlotBitmap *LoadSlotBitmap(unsigned id, int scale = 1);

// Loads both pictures of every slot from the set of `scale` and sets every label to "Unknown".
void LoadSlotBitmaps(int scale = 1);

// Replaces both pictures of every slot with those of the set of `scale`; the labels stay.
void ReloadSlotPictures(int scale);

// Deletes the pictures of every slot (the window does this when it goes).
void DeleteSlotBitmaps();

#endif
