// Velorin's mark: an orange ring of four keys around a white centre, the shape of the
// remote's key ring. Used in the header of the model pictures and in the program icon.
#ifndef VELORIN_ART_BRAND_MARK_H
#define VELORIN_ART_BRAND_MARK_H

#include <QPainter>
#include <QPointF>

namespace art {

// Draws the mark centred on `centre` with the given outer radius.
void drawBrandMark(QPainter &painter, QPointF centre, qreal radius);

}  // namespace art

#endif
