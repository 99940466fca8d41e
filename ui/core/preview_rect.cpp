/*
 * Fits a picture to its frame's full height, whatever width results.
 */
#include "preview_rect.h"

RECT ComputePreviewRect(const RECT &frame, int bitmapWidth, int bitmapHeight)
{
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return RECT{};
    const int height = frame.bottom - frame.top;
    const int centre = frame.left + (frame.right - frame.left) / 2;
    // The cast keeps the ratio fractional: height 100 and a 600 x 400 bitmap give a half-width of
    // 75.
    const double half = static_cast<double>(height) / bitmapHeight * bitmapWidth * 0.5;
    return RECT{static_cast<int>(centre - half), frame.top, static_cast<int>(centre + half), frame.bottom};
}
