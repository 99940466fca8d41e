#include "brand_mark.h"

#include "palette.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace art {

void drawBrandMark(QPainter &p, QPointF c, qreal r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    const qreal inner = r * 0.52;
    QPainterPath ring;
    ring.addEllipse(c, r, r);
    ring.addEllipse(c, inner, inner);
    ring.setFillRule(Qt::OddEvenFill);

    // Four notches split the ring into four keys; small marks lose them, so they stay
    // only where they are at least a pixel wide.
    const qreal notch = r * 0.16;
    if (notch >= 1.0) {
        QPainterPath cuts;
        for (int i = 0; i < 4; ++i) {
            const qreal a = (45.0 + 90.0 * i) * std::numbers::pi / 180.0;
            const QPointF dir(std::cos(a), -std::sin(a));
            const QPointF normal(-dir.y(), dir.x());
            const QPointF from = c + dir * (inner - 1);
            const QPointF to = c + dir * (r + 1);
            QPolygonF slot({from + normal * notch / 2, to + normal * notch / 2,
                            to - normal * notch / 2, from - normal * notch / 2});
            cuts.addPolygon(slot);
            cuts.closeSubpath();
        }
        ring = ring.subtracted(cuts);
    }

    QRadialGradient warm(c + QPointF(-r * 0.35, -r * 0.45), r * 1.5);
    warm.setColorAt(0.0, kAccentLight);
    warm.setColorAt(0.55, kAccent);
    warm.setColorAt(1.0, kAccentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(warm);
    p.drawPath(ring);

    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(c, r * 0.3, r * 0.3);
    p.restore();
}

}  // namespace art
