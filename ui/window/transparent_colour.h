// The program's pictures mark see-through pixels with one exact colour,
// RGB(255, 0, 255); drawing keys it out.
#ifndef VELORIN_TRANSPARENT_COLOUR_H
#define VELORIN_TRANSPARENT_COLOUR_H

#include <QImage>
#include <QRgb>

constexpr QRgb kTransparentColour = 0xFFFF00FFu;  // opaque magenta as stored

// The image in ARGB with every pixel of exactly the transparent colour made
// fully transparent; every other pixel is kept as it is.
QImage KeyOutTransparentColour(const QImage &image);

#endif
