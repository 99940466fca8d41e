#include "dialog_units.h"

#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;  // as Windows answers a division by zero
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(int x, int y, int width, int height)
{
    const int left = MulDiv(x, kDialogBaseUnitX, 4);
    const int top = MulDiv(y, kDialogBaseUnitY, 8);
    const int right = MulDiv(x + width, kDialogBaseUnitX, 4);
    const int bottom = MulDiv(y + height, kDialogBaseUnitY, 8);
    // QRect's right and bottom are inclusive; the mapped edges are not.
    return QRect(left, top, right - left, bottom - top);
}

QSize MapDialogSize(int width, int height)
{
    return QSize(MulDiv(width, kDialogBaseUnitX, 4), MulDiv(height, kDialogBaseUnitY, 8));
}
