#include "slot_bitmaps.h"

#include "keyed_sprite.h"
#include "palette.h"
#include "slot_geometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {
constexpr qreal kBoxRadius = 5.0;
constexpr qreal kButtonRadius = 6.0;
}  // namespace

QImage drawKeyBox(bool selected, int scale)
{
    QImage canvas = newSpriteCanvas(kKeyBoxSize, scale);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The face leaves two pixels at the right and bottom for the shadow; the window centres
    // its label two pixels right of and below the box's middle, which is the face's middle
    // once the shadow is counted.
    const QRectF face(0.5, 0.5, kKeyBoxSize.width() - 2.5, kKeyBoxSize.height() - 2.5);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBoxShadow.red(), kBoxShadow.green(), kBoxShadow.blue(), 70));
    p.drawRoundedRect(face.translated(1.5, 1.5), kBoxRadius, kBoxRadius);
    p.setBrush(QColor(kBoxShadow.red(), kBoxShadow.green(), kBoxShadow.blue(), 150));
    p.drawRoundedRect(face.translated(0.8, 0.9), kBoxRadius, kBoxRadius);

    QLinearGradient fill(0, face.top(), 0, face.bottom());
    fill.setColorAt(0.0, kBoxFace);
    fill.setColorAt(1.0, kBoxFaceBottom);
    p.setBrush(fill);
    p.setPen(QPen(kBoxEdge, 1.0));
    p.drawRoundedRect(face, kBoxRadius, kBoxRadius);

    if (selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, 2.0));
        p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius - 0.5, kBoxRadius - 0.5);
    }
    p.end();
    // The boxes sit on the light field of the model picture.
    return flattenOverMagenta(canvas, kField);
}

QFont buttonCaptionFont()
{
    // DejaVu has no Japanese or Chinese letters; those captions take WenQuanYi's.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QImage drawButton(const QString &caption, bool pressed, int scale)
{
    QImage canvas = newSpriteCanvas(kButtonSize, scale);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const QRectF body(0.5, 0.5, kButtonSize.width() - 1.0, kButtonSize.height() - 1.0);
    QLinearGradient shade(0, body.top(), 0, body.bottom());
    shade.setColorAt(0.0, pressed ? kButtonBottom : kButtonTop);
    shade.setColorAt(1.0, pressed ? kButtonTop : kButtonBottom);
    p.setPen(QPen(kButtonEdge, 1.0));
    p.setBrush(shade);
    p.drawRoundedRect(body, kButtonRadius, kButtonRadius);

    // A hairline of light along the upper edge when raised, along the lower edge when pressed.
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(1, 1, -1, -1), kButtonRadius - 1, kButtonRadius - 1);
    QLinearGradient rim(0, body.top(), 0, body.bottom());
    const QColor lit(255, 255, 255, 60);
    const QColor none(255, 255, 255, 0);
    rim.setColorAt(0.0, pressed ? none : lit);
    rim.setColorAt(0.5, none);
    rim.setColorAt(1.0, pressed ? QColor(255, 255, 255, 30) : none);
    p.setPen(QPen(QBrush(rim), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);

    p.setFont(buttonCaptionFont());
    const QRectF textArea = body.translated(0, pressed ? 1 : 0);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(textArea.translated(0, 1), Qt::AlignCenter, caption);
    p.setPen(kButtonText);
    p.drawText(textArea, Qt::AlignCenter, caption);
    p.end();
    // The buttons sit on the grey footer band.
    return flattenOverMagenta(canvas, kFooterMid);
}

}  // namespace art
