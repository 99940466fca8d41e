// Velorin's mark: an orange remote with its white key ring, tilted towards the screen it
// points at, with two arcs of its beam. Used in the header of the model pictures and in the
// program icon.
#ifndef VELORIN_ART_BRAND_MARK_H
#define VELORIN_ART_BRAND_MARK_H

#include <QPainter>
#include <QPointF>

namespace art {

// Draws the mark centred on `centre`, reaching `radius` pixels to each side. Without the
// beam the remote stands upright and fills the space (for the smallest icons).
void drawBrandMark(QPainter &painter, QPointF centre, qreal radius, bool withBeam = true);

}  // namespace art

#endif
