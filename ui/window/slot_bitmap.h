// A loaded slot picture, with the transparent colour already keyed out.
#ifndef VELORIN_SLOT_BITMAP_H
#define VELORIN_SLOT_BITMAP_H

#include "key_slots.h"

#include <QPixmap>

struct SlotBitmap {
    QPixmap pixmap;
};

// Loads the picture of a bitmap id for drawing over other pictures.
SlotBitmapPtr LoadSlotBitmap(unsigned id);

// Loads both pictures of every slot and sets every label to "Unknown".
void LoadSlotBitmaps();

// Frees the pictures of every slot (the window's destructor does this, while
// the platform that made them is still there).
void DeleteSlotBitmaps();

#endif
