/*
 * Draws each key symbol as filled shapes whose measures are fractions of one size, so a symbol
 * keeps its proportions at any scale. The helpers build triangles and arrows around a centre
 * point, and drawKeySymbol places them and restores the painter afterwards.
 */
#include "key_symbols.h"

#include <QPainterPath>
#include <QPolygonF>

namespace art {

namespace {

// A triangle pointing right, with its box of width w and height h centred on c.
QPolygonF triangleRight(QPointF c, qreal w, qreal h)
{
    // The box is centred on c, not the triangle's weight, which lies a sixth of w towards the flat
    // side; callers shift c where that shows.
    return QPolygonF(
        {QPointF(c.x() - w / 2, c.y() - h / 2), QPointF(c.x() + w / 2, c.y()), QPointF(c.x() - w / 2, c.y() + h / 2)});
}

QPolygonF triangleLeft(QPointF c, qreal w, qreal h)
{
    return QPolygonF(
        {QPointF(c.x() + w / 2, c.y() - h / 2), QPointF(c.x() - w / 2, c.y()), QPointF(c.x() + w / 2, c.y() + h / 2)});
}

// An arrow pointing up (dir = -1) or down (dir = +1): a head and a stem.
QPainterPath verticalArrow(QPointF c, qreal s, int dir)
{
    // With y growing downwards, s = 20, dir = -1 and c at the origin, the tip is at -10, the
    // head's base at 1 and the tail at 10. The head thus takes 55 % of the height.
    const qreal head = s * 0.55;
    const qreal half = s * 0.5;
    const qreal stemW = s * 0.22;
    const qreal tipY = c.y() + dir * half;
    const qreal baseY = tipY - dir * head;
    const qreal tailY = c.y() - dir * half;
    QPainterPath p;
    p.moveTo(c.x(), tipY);
    p.lineTo(c.x() + s * 0.5, baseY);
    p.lineTo(c.x() + stemW / 2, baseY);
    p.lineTo(c.x() + stemW / 2, tailY);
    p.lineTo(c.x() - stemW / 2, tailY);
    p.lineTo(c.x() - stemW / 2, baseY);
    p.lineTo(c.x() - s * 0.5, baseY);
    p.closeSubpath();
    return p;
}

}  // namespace

void drawKeySymbol(QPainter &painter, KeySymbol symbol, QPointF c, qreal s, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Without a pen the shapes are filled only; an outline would make each one wider than its
    // measures.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal bar = s * 0.22;
    // There is no default case, so a new KeySymbol draws nothing until it gets a case here.
    switch (symbol) {
    case KeySymbol::ArrowUp:
        painter.drawPath(verticalArrow(c, s, -1));
        break;
    case KeySymbol::ArrowDown:
        painter.drawPath(verticalArrow(c, s, +1));
        break;
    case KeySymbol::DoubleArrowRight:
        // For s = 100 the two triangles span -51 to 1 and -1 to 51, so the first one's tip runs
        // slightly into the second and no gap parts them.
        painter.drawPolygon(triangleRight(QPointF(c.x() - s * 0.25, c.y()), s * 0.52, s * 0.74));
        painter.drawPolygon(triangleRight(QPointF(c.x() + s * 0.25, c.y()), s * 0.52, s * 0.74));
        break;
    case KeySymbol::DoubleArrowLeft:
        painter.drawPolygon(triangleLeft(QPointF(c.x() - s * 0.25, c.y()), s * 0.52, s * 0.74));
        painter.drawPolygon(triangleLeft(QPointF(c.x() + s * 0.25, c.y()), s * 0.52, s * 0.74));
        break;
    case KeySymbol::Play:
        // Moved right by 0.06 s to balance the heavier flat side: the box runs from -0.30 s to
        // 0.42 s.
        painter.drawPolygon(triangleRight(QPointF(c.x() + s * 0.06, c.y()), s * 0.72, s * 0.8));
        break;
    case KeySymbol::Pause:
        painter.drawRect(QRectF(c.x() - s * 0.3, c.y() - s * 0.38, s * 0.2, s * 0.76));
        painter.drawRect(QRectF(c.x() + s * 0.1, c.y() - s * 0.38, s * 0.2, s * 0.76));
        break;
    case KeySymbol::Plus:
        painter.drawRect(QRectF(c.x() - s / 2, c.y() - bar / 2, s, bar));
        painter.drawRect(QRectF(c.x() - bar / 2, c.y() - s / 2, bar, s));
        break;
    case KeySymbol::Minus:
        painter.drawRect(QRectF(c.x() - s / 2, c.y() - bar / 2, s, bar));
        break;
    case KeySymbol::PlayPause:
        // The triangle spans -0.47 s to 0.03 s and the bars 0.10 s to 0.23 s and 0.33 s to 0.46 s,
        // which keeps the group nearly centred on c.
        painter.drawPolygon(triangleRight(QPointF(c.x() - s * 0.22, c.y()), s * 0.5, s * 0.7));
        painter.drawRect(QRectF(c.x() + s * 0.1, c.y() - s * 0.35, s * 0.13, s * 0.7));
        painter.drawRect(QRectF(c.x() + s * 0.33, c.y() - s * 0.35, s * 0.13, s * 0.7));
        break;
    case KeySymbol::Stop:
        // The corner radius is fixed in the painter's units and does not grow with s.
        painter.drawRoundedRect(QRectF(c.x() - s * 0.32, c.y() - s * 0.32, s * 0.64, s * 0.64), 1.0, 1.0);
        break;
    }
    painter.restore();
}

}  // namespace art
