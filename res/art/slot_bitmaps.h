// The bitmaps the window draws at its nine slots: the key label box in its normal and
// selected look, and the three buttons, each normal and pressed. Magenta around the corners.
#ifndef VELORIN_ART_SLOT_BITMAPS_H
#define VELORIN_ART_SLOT_BITMAPS_H

#include <QFont>
#include <QImage>
#include <QString>

namespace art {

// `scale` pixels to each of the design's (kArtScales).
QImage drawKeyBox(bool selected, int scale = 1);

// A button with the given caption; pressed reverses its vertical shading.
QImage drawButton(const QString &caption, bool pressed, int scale = 1);

// The face a button's caption is drawn in (DejaVu Sans, WenQuanYi Micro Hei
// for Japanese and Chinese; bold, 12 pixels).
QFont buttonCaptionFont();

// A caption keeps this far from a button's left and right edges, clear of
// its rounded corners: wider ones must be shortened, not cut.
constexpr int kButtonCaptionMargin = 8;

}  // namespace art

#endif
