// A loaded slot picture of the Win32 window.
#ifndef VELORIN_WIN_SLOT_BITMAP_H
#define VELORIN_WIN_SLOT_BITMAP_H

#include "key_slots.h"
#include "win_picture.h"

struct SlotBitmap {
    WinPicture picture;
};

// Loads the picture of a bitmap id, freed through its pointer.
SlotBitmapPtr LoadSlotBitmap(unsigned id);

// Loads both pictures of every slot and sets every label to "Unknown".
void LoadSlotBitmaps();

// Frees the pictures of every slot (the window does this when it goes).
void DeleteSlotBitmaps();

#endif
