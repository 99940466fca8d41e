// A loaded slot picture, with the transparent colour already keyed out.
#ifndef VELORIN_SLOT_BITMAP_H
#define VELORIN_SLOT_BITMAP_H

#include "key_slots.h"

#include <QPixmap>

struct SlotBitmap {
    QPixmap pixmap;
};

// Loads the picture of a bitmap id from the set of `scale` for drawing over other pictures.
SlotBitmapPtr LoadSlotBitmap(unsigned id, int scale = 1);

// Loads both pictures of every slot from the set of `scale` and sets every label to "Unknown".
void LoadSlotBitmaps(int scale = 1);

// Replaces both pictures of every slot with those of the set of `scale`; the labels stay.
void ReloadSlotPictures(int scale);

// Frees the pictures of every slot (the window's destructor does this, while
// the platform that made them is still there).
void DeleteSlotBitmaps();

#endif
