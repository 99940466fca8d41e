/*
 * Converts lengths, rectangles and points between design pixels and screen pixels, taking a DPI of
 * zero or below as 96.
 */
#include "dpi_layout.h"

#include "res/picture_scale.h"

namespace {

// Rounds towards minus infinity, for positions left of or above the window
// (the mouse while captured).
int FloorDiv(long long numerator, long long denominator)
{
    long long q = numerator / denominator;
    // Integer division truncates towards zero, so -96 / 144 gives 0 and is lowered to -1.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return static_cast<int>(q);
}

int ValidDpi(int dpi)
{
    return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int ScaleFromDesign(int length, int dpi)
{
    return MulDiv(length, ValidDpi(dpi), kDesignDpi);
}

RECT ScaleRectFromDesign(const RECT &rect, int dpi)
{
    return RECT{ScaleFromDesign(rect.left, dpi), ScaleFromDesign(rect.top, dpi), ScaleFromDesign(rect.right, dpi),
                ScaleFromDesign(rect.bottom, dpi)};
}

POINT DesignPointFromScreen(POINT point, int dpi)
{
    const int d = ValidDpi(dpi);
    // At 144 DPI, x = 150 becomes 14400 / 144 = 100. Widening before the multiplication keeps the
    // product from overflowing.
    return POINT{FloorDiv(static_cast<long long>(point.x) * kDesignDpi, d),
                 FloorDiv(static_cast<long long>(point.y) * kDesignDpi, d)};
}

int PictureScaleForDpi(int dpi)
{
    return PictureScaleForRatio(static_cast<double>(ValidDpi(dpi)) / kDesignDpi);
}
