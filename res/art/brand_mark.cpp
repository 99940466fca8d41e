#include "brand_mark.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace art {

// The mark is laid out in a unit square and scaled to the size asked for.
void drawBrandMark(QPainter &p, QPointF c, qreal r, bool withBeam)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(c);
    p.scale(r, r);  // from here on the mark spans -1 .. 1
    if (withBeam) {
        // Tilted remote and beam together fill a wider box: shrink and centre them.
        p.scale(0.8, 0.8);
        p.translate(-0.06, 0.16);
    }

    // The remote, tilted as if pointed at a screen to the upper right.
    p.save();
    p.translate(withBeam ? -0.14 : 0.0, withBeam ? 0.12 : 0.0);
    p.rotate(withBeam ? 28 : 0);
    const QRectF body(-0.36, -0.86, 0.72, 1.72);
    QLinearGradient warm(body.left(), 0, body.right(), 0);
    warm.setColorAt(0.0, kAccentDark);
    warm.setColorAt(0.35, kAccentLight);
    warm.setColorAt(1.0, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(warm);
    p.drawRoundedRect(body, 0.36, 0.36);

    // Its key ring and the two keys below it, in white.
    QPainterPath ring;
    const QPointF ringCentre(0, -0.36);
    ring.addEllipse(ringCentre, 0.25, 0.25);
    ring.addEllipse(ringCentre, 0.11, 0.11);
    ring.setFillRule(Qt::OddEvenFill);
    p.setBrush(QColor(252, 252, 252));
    p.drawPath(ring);
    p.drawEllipse(QPointF(-0.14, 0.12), 0.085, 0.085);
    p.drawEllipse(QPointF(0.14, 0.12), 0.085, 0.085);
    p.restore();

    // Two arcs of its beam, where the mark is big enough to show them.
    if (withBeam) {
        p.setBrush(Qt::NoBrush);
        const QPointF tip(0.30, -0.70);
        for (int i = 0; i < 2; ++i) {
            const qreal radius = 0.22 + 0.22 * i;
            QPen pen(i == 0 ? QColor(252, 252, 252) : kAccentLight, 0.11, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            p.drawArc(QRectF(tip.x() - radius, tip.y() - radius, 2 * radius, 2 * radius), -10 * 16, 80 * 16);
        }
    }
    p.restore();
}

}  // namespace art
