// The program's pictures, stored ready to draw (RCDATA under their bitmap ids,
// as res/include/res/raw_picture.h says) and copied into 32-bit DIBs.
#ifndef VELORIN_WIN_PICTURE_H
#define VELORIN_WIN_PICTURE_H

#include "win32_names.h"

// A decoded picture; bitmap is null when the resource is missing or unreadable.
struct WinPicture {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

// The picture stored under `id` in the program's resources.
WinPicture LoadPicture(unsigned id);

void DeletePicture(WinPicture &picture);

// The see-through colour of the artwork: exactly RGB(255, 0, 255).
constexpr COLORREF kTransparentColour = RGB(255, 0, 255);

// Draws the picture at (x, y) at its own size; `keyed` leaves out every pixel
// of exactly the see-through colour.
void DrawPicture(HDC dc, const WinPicture &picture, int x, int y, bool keyed);

// Draws the picture stretched into the rectangle, see-through colour left out.
void DrawPictureStretched(HDC dc, const WinPicture &picture, const RECT &target);

#endif
