// Pictures that the program draws with RGB(255, 0, 255) keyed out. Shapes are painted
// anti-aliased onto a transparent canvas; afterwards every pixel the shape touched is laid
// over a ground colour like the one the picture will sit on, and every untouched pixel becomes
// exact magenta. So edges blend into their real surroundings and no pink fringe is left.
#ifndef VELORIN_ART_KEYED_SPRITE_H
#define VELORIN_ART_KEYED_SPRITE_H

#include <QColor>
#include "art_scale.h"

#include <QImage>

namespace art {

// A transparent canvas to paint a sprite of `size` (the design's pixels) on, `scale` pixels
// to the design's pixel: a painter on it draws in the design's pixels all the same.
QImage newSpriteCanvas(QSize size, qreal scale = 1);

// Flattens a painted canvas into an opaque RGB picture: untouched pixels (alpha below a small
// threshold) become magenta, the rest is composed over `ground`.
QImage flattenOverMagenta(const QImage &canvas, const QColor &ground);

// Flattens an opaque picture and nudges any pixel that happens to be exactly magenta, so a
// picture that is copied without keying never contains the transparent colour.
QImage flattenOpaque(const QImage &picture);

}  // namespace art

#endif
