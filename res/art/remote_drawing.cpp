/*
 * Builds the front view of a remote from QPainter shapes and gradients, laid out by the constants
 * below. drawRemote picks the model's colours and calls one helper after another, each painting
 * over what is already there: body, lens and light, ring, the two round keys, the symbols, then
 * lettering and grip. The helpers change pen, brush and font without putting them back, so
 * drawRemote saves the painter around them all. remoteBodyOutline and keyAnchor work from the same
 * constants, so shadows and leader lines follow when the layout moves.
 */
#include "remote_drawing.h"

#include "key_symbols.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <iterator>
#include <numbers>

namespace art {

namespace {

// The half-pixel origin lets the one-pixel outline cover whole pixels at scale 1. The body runs
// from x 13.5 to 94.5, so its middle is x 54, which the ring, lens, light and grip repeat as a
// plain number: moving the body means moving them too.
const QRectF kBody(13.5, 5.5, 81, 275);
constexpr qreal kBodyRadius = 30;
const QPointF kRingCentre(54, 96);
constexpr qreal kRingOuter = 34;
constexpr qreal kRingInner = 13.5;
// Close to the middle of the ring's band, (34 + 13.5) / 2 = 23.75.
constexpr qreal kRingSymbolRadius = 23.5;
const QPointF kBelowLeft(34, 152);
const QPointF kBelowRight(74, 152);
constexpr qreal kBelowRadius = 13.5;
constexpr qreal kRingSymbolSize = 12.5;
constexpr qreal kBelowSymbolSize = 11.5;

// coloursOf fills the members by position, so their order here must match its two lists.
struct BodyColours {
    QColor edge, side, face, outline;
    QColor keyLight, keyDark, groove, symbol, print;
};

BodyColours coloursOf(Model model)
{
    if (model == Model::PX10) {
        return {QColor(36, 38, 42), QColor(66, 70, 76),    QColor(86, 90, 97),
                QColor(22, 23, 26), QColor(128, 133, 141), QColor(94, 99, 107),
                QColor(34, 36, 40), QColor(246, 247, 248), QColor(150, 155, 163)};
    }
    // Every model other than PX10 ends up with this bluer set.
    return {QColor(28, 36, 48), QColor(50, 64, 82),    QColor(66, 82, 104),
            QColor(16, 21, 29), QColor(138, 148, 162), QColor(100, 110, 126),
            QColor(24, 30, 40), QColor(248, 249, 251), QColor(150, 162, 180)};
}

// Point at `angle` degrees (counter-clockwise from the right, y up) on a circle around c.
QPointF polar(QPointF c, qreal radius, qreal angleDeg)
{
    const qreal a = angleDeg * std::numbers::pi / 180.0;
    // Screen y grows downwards, so the sine is subtracted: radius 30 at 90 degrees around (54, 96)
    // gives (54, 66), above the centre.
    return QPointF(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
}

void drawBody(QPainter &p, const BodyColours &c)
{
    // The shade changes only from left to right, dark at both sides and flat between 0.45 and
    // 0.60, which makes the body look rounded.
    QLinearGradient shade(kBody.left(), 0, kBody.right(), 0);
    shade.setColorAt(0.0, c.edge);
    shade.setColorAt(0.16, c.side);
    shade.setColorAt(0.45, c.face);
    shade.setColorAt(0.60, c.face);
    shade.setColorAt(0.86, c.side);
    shade.setColorAt(1.0, c.edge);
    p.setPen(QPen(c.outline, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(kBody, kBodyRadius, kBodyRadius);

    // A soft light from above along the upper rim.
    QLinearGradient gloss(0, kBody.top(), 0, kBody.top() + 60);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 46));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(gloss), 1.0));
    p.setBrush(Qt::NoBrush);
    // Inset and corner radius shrink by the same 1.5, so the line of light keeps an even distance
    // from the outline around the corners.
    p.drawRoundedRect(kBody.adjusted(1.5, 1.5, -1.5, -1.5), kBodyRadius - 1.5, kBodyRadius - 1.5);
}

void drawLensAndLed(QPainter &p)
{
    const QPointF lens(54, 22);
    QRadialGradient glass(lens + QPointF(-1.5, -1.5), 7);
    glass.setColorAt(0.0, QColor(150, 40, 44));
    glass.setColorAt(0.6, QColor(70, 14, 18));
    glass.setColorAt(1.0, QColor(26, 8, 10));
    p.setPen(QPen(QColor(18, 19, 22), 1.0));
    p.setBrush(glass);
    p.drawEllipse(lens, 6, 6);
    // This also holds for the light further down, whose glow would otherwise get the lens's dark
    // outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(lens + QPointF(-2, -2), 1.3, 1.3);

    const QPointF led(54, 40);
    QRadialGradient glow(led, 4);
    glow.setColorAt(0.0, QColor(170, 230, 255, 160));
    glow.setColorAt(1.0, QColor(170, 230, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(led, 4, 4);
    p.setBrush(QColor(150, 215, 250));
    p.drawEllipse(led, 1.6, 1.6);
}

// The bright spot sits half a radius from the centre, up and to the left, as if lit from there.
// The far edge of the key is then 1.5 radii away, a little past the gradient's end at 1.4, and
// stays plain keyDark.
QBrush keyBrush(const BodyColours &c, QPointF centre, qreal radius)
{
    QRadialGradient g(centre + QPointF(-radius * 0.3, -radius * 0.4), radius * 1.4);
    g.setColorAt(0.0, c.keyLight);
    g.setColorAt(1.0, c.keyDark);
    return g;
}

void drawRing(QPainter &p, const BodyColours &c)
{
    // A recessed well around the ring.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shift of 0.8 leaves 1.0 of the dark rim showing above the ring and 2.6 below it, so the
    // shadow falls downwards.
    p.drawEllipse(kRingCentre + QPointF(0, 0.8), kRingOuter + 1.8, kRingOuter + 1.8);

    QPainterPath ring;
    ring.addEllipse(kRingCentre, kRingOuter, kRingOuter);
    ring.addEllipse(kRingCentre, kRingInner, kRingInner);
    // Points inside both circles count as outside, which keeps the middle open; a winding fill
    // would cover it.
    ring.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(c.groove, 1.0));
    p.setBrush(keyBrush(c, kRingCentre, kRingOuter));
    p.drawPath(ring);

    // Grooves between the four keys of the ring.
    p.setPen(QPen(c.groove, 1.8, Qt::SolidLine, Qt::FlatCap));
    // The diagonals part the keys so that their middles lie at 0, 90, 180 and 270 degrees, where
    // drawRemote puts the symbols. Flat caps keep the lines from running past the ring's edges.
    for (qreal angle : {45.0, 135.0, 225.0, 315.0})
        p.drawLine(polar(kRingCentre, kRingInner, angle), polar(kRingCentre, kRingOuter, angle));

    // The centre is no key: a small body-coloured dome.
    QRadialGradient dome(kRingCentre + QPointF(-3, -3), kRingInner);
    dome.setColorAt(0.0, c.face.lighter(125));
    dome.setColorAt(1.0, c.side);
    p.setPen(QPen(c.groove, 1.0));
    p.setBrush(dome);
    // Drawn 2.5 smaller than the hole, so a dark gap from the well remains around the dome.
    p.drawEllipse(kRingCentre, kRingInner - 2.5, kRingInner - 2.5);
}

void drawRoundKey(QPainter &p, const BodyColours &c, QPointF centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(centre + QPointF(0, 0.8), kBelowRadius + 1.6, kBelowRadius + 1.6);
    p.setPen(QPen(c.groove, 1.0));
    p.setBrush(keyBrush(c, centre, kBelowRadius));
    p.drawEllipse(centre, kBelowRadius, kBelowRadius);
}

void drawLowerBody(QPainter &p, const BodyColours &c, Model model)
{
    QFont brand("DejaVu Sans");
    brand.setPixelSize(7);
    brand.setBold(true);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(brand);
    p.setPen(c.print);
    p.drawText(QRectF(kBody.left(), 186, kBody.width(), 12), Qt::AlignCenter, "VELORIN");

    // Grip: a field of small dimples where the thumb rests.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Odd rows move right by half the 8-pixel spacing and drop their fifth dimple. Even
            // rows span x 38 to 70 and odd rows 42 to 66, both centred on 54.
            const QPointF d(54 + (col - 2) * 8 + (row % 2 ? 4 : 0), 210 + row * 7);
            if (row % 2 && col == 4) continue;
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawEllipse(d, 1.7, 1.7);
            p.setBrush(QColor(255, 255, 255, 28));
            p.drawEllipse(d + QPointF(0.4, 0.6), 1.0, 1.0);
        }
    }

    QFont plate("DejaVu Sans");
    plate.setPixelSize(8);
    plate.setBold(true);
    p.setFont(plate);
    p.setPen(c.print);
    p.drawText(QRectF(kBody.left(), 252, kBody.width(), 12), Qt::AlignCenter, modelName(model));
}

}  // namespace

const char *modelName(Model model)
{
    return model == Model::PX10 ? "PX-10" : "PX-20";
}

QPainterPath remoteBodyOutline()
{
    QPainterPath path;
    // Must stay the same shape as the one drawBody fills, or the shadow would not fit the body.
    path.addRoundedRect(kBody, kBodyRadius, kBodyRadius);
    return path;
}

// Ring anchors lie at radius 30, between the symbols at 23.5 and the edge at 34, and are turned
// away from both the symbol's angle and the grooves. RingUpper uses 118 degrees, between the
// grooves at 45 and 135, which gives about (39.9, 69.5).
QPointF keyAnchor(RemoteKey key)
{
    switch (key) {
    case RemoteKey::RingUpper:
        return polar(kRingCentre, 30, 118);
    case RemoteKey::RingLeft:
        return polar(kRingCentre, 30, 200);
    case RemoteKey::RingRight:
        return polar(kRingCentre, 30, 25);
    case RemoteKey::RingLower:
        return polar(kRingCentre, 30, 295);
    case RemoteKey::BelowLeft:
        return polar(kBelowLeft, 10.5, 215);
    case RemoteKey::BelowRight:
        return polar(kBelowRight, 10.5, 325);
    }
    // Reached only by a value that is none of the enumerators.
    return kRingCentre;
}

void drawRemote(QPainter &p, Model model)
{
    const BodyColours c = coloursOf(model);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawBody(p, c);
    drawLensAndLed(p);
    drawRing(p, c);
    drawRoundKey(p, c, kBelowLeft);
    drawRoundKey(p, c, kBelowRight);

    struct Placed {
        QPointF at;
        KeySymbol px10, px20;
    };
    // The four ring symbols must come first, since the loop picks the size by index: entries 0 to
    // 3 get 12.5, the rest 11.5.
    const Placed symbols[] = {
        {polar(kRingCentre, kRingSymbolRadius, 90), KeySymbol::ArrowUp, KeySymbol::Plus},
        {polar(kRingCentre, kRingSymbolRadius, 270), KeySymbol::ArrowDown, KeySymbol::Minus},
        {polar(kRingCentre, kRingSymbolRadius, 0), KeySymbol::DoubleArrowRight, KeySymbol::PlayPause},
        {polar(kRingCentre, kRingSymbolRadius, 180), KeySymbol::DoubleArrowLeft, KeySymbol::Stop},
        {kBelowRight, KeySymbol::Play, KeySymbol::DoubleArrowRight},
        {kBelowLeft, KeySymbol::Pause, KeySymbol::DoubleArrowLeft},
    };
    for (size_t i = 0; i < std::size(symbols); ++i) {
        const Placed &s = symbols[i];
        const qreal size = i < 4 ? kRingSymbolSize : kBelowSymbolSize;
        drawKeySymbol(p, model == Model::PX10 ? s.px10 : s.px20, s.at, size, c.symbol);
    }

    drawLowerBody(p, c, model);
    p.restore();
}

}  // namespace art
