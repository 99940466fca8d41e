// The main window is designed in pixels of a 96-DPI screen (the picture is 600 x 400,
// the slot table and the fonts' cell heights are in those pixels). On a screen of
// another DPI every length is scaled from the design's pixels, and the pictures come
// from the set drawn for the smallest scale at or above the screen's (1x or 2x), so
// that they are brought down, never blown up.
#ifndef VELORIN_DPI_LAYOUT_H
#define VELORIN_DPI_LAYOUT_H

#include "win32_names.h"

constexpr int kDesignDpi = 96;

// A length in the design's pixels on a screen of `dpi`, rounded to the nearest pixel.
int ScaleFromDesign(int length, int dpi);

// A rectangle in the design's pixels on a screen of `dpi`: each edge is scaled, so
// rectangles that touch in the design still touch.
RECT ScaleRectFromDesign(const RECT &rect, int dpi);

// The design's pixel under a pixel of a screen of `dpi` (a mouse position): the
// inverse of the scaling, rounding down, so a click anywhere on a scaled rectangle
// lands in the design's rectangle.
POINT DesignPointFromScreen(POINT point, int dpi);

// The scale of the picture set to draw with on a screen of `dpi`: 1 up to 96 DPI, else 2.
int PictureScaleForDpi(int dpi);

#endif
