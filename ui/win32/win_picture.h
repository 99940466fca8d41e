// The program's pictures, stored ready to draw (RCDATA under their bitmap ids,
// as res/include/res/raw_picture.h says) and copied into 32-bit DIBs.
#ifndef VELORIN_WIN_PICTURE_H
#define VELORIN_WIN_PICTURE_H

#include "win32_names.h"

#include <string>

// A decoded picture; bitmap is null when the resource is missing or unreadable.
struct WinPicture {
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    // Its size in the design's pixels (at 96 DPI): the 2x set's pictures have
    // twice as many pixels, a picture brought to a screen's density as many as
    // that density asks for.
    int designWidth = 0;
    int designHeight = 0;
};

// The picture stored under `id` in the program's resources. `scale` picks the
// set: 2 is the one drawn for high-density screens, stored as "X2_129" beside
// "129"; a picture that set lacks comes from the ordinary one.
WinPicture LoadPicture(unsigned id, int scale = 1);

// The resource name of a picture in the set of `scale`: the id itself at 1,
// "X2_129" at 2.
std::string ScaledPictureName(unsigned id, int scale);

void DeletePicture(WinPicture &picture);

// The see-through colour of the artwork: exactly RGB(255, 0, 255).
constexpr COLORREF kTransparentColour = RGB(255, 0, 255);

// Draws the picture at (x, y) at its own size; `keyed` leaves out every pixel
// of exactly the see-through colour.
void DrawPicture(HDC dc, const WinPicture &picture, int x, int y, bool keyed);

// Draws the picture stretched into the rectangle, see-through colour left out.
void DrawPictureStretched(HDC dc, const WinPicture &picture, const RECT &target);

// Draws the picture with its top left at `designTopLeft` (in the design's pixels)
// on a screen of `dpi`, at the size its design size scales to: pixel for pixel
// when it has (to a pixel of rounding) that size, stretched by GDI otherwise.
void DrawPictureAtDpi(HDC dc, const WinPicture &picture, POINT designTopLeft, int dpi, bool keyed);

#endif
