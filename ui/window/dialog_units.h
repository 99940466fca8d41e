// Dialog units to pixels. Both dialogs are laid out in dialog units of their
// 8-point "MS Shell Dlg" font. Where that face is missing we keep the base
// units Windows derives from it at 96 dpi, 6 x 13 pixels (average character
// width x character height), so the layout is the same on every platform and
// does not depend on which sans-serif face stands in for it.
#ifndef VELORIN_DIALOG_UNITS_H
#define VELORIN_DIALOG_UNITS_H

#include "win32_names.h"  // MulDiv

#include <QRect>
#include <QSize>

constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;
// The dialog font's em height in pixels: 8 points at 96 dpi.
constexpr int kDialogFontPixelSize = 11;

// A rectangle given as x, y, width, height in dialog units, mapped edge by
// edge (left, top, right, bottom) to pixels.
QRect MapDialogRect(int x, int y, int width, int height);

QSize MapDialogSize(int width, int height);

#endif
