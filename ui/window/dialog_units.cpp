#include "dialog_units.h"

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
