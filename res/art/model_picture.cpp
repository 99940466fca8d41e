#include "model_picture.h"

#include "brand_mark.h"
#include "keyed_sprite.h"
#include "palette.h"
#include "slot_geometry.h"
#include "texture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

constexpr int kLineWidth = 2;
// Lines start this far under the box (the box covers it), so no gap shows at its edge.
constexpr int kLineTuck = 4;
// Length of the level part of a line before it turns towards its key.
constexpr int kLevelRun = 24;

void drawHeader(QPainter &p, Model model)
{
    const QRect band(0, 0, kPictureWidth, kHeaderLastRow + 1);
    QLinearGradient shade(0, band.top(), 0, band.bottom());
    shade.setColorAt(0.0, kHeaderTop);
    shade.setColorAt(1.0, kHeaderBottom);
    p.fillRect(band, shade);
    p.fillRect(QRect(0, 0, kPictureWidth, 1), kHeaderTop.lighter(125));
    // Row 42: an orange rule between header and field.
    p.fillRect(QRect(0, kHeaderLastRow + 1, kPictureWidth, 1), kAccent);

    drawBrandMark(p, QPointF(30, 21), 18);

    QFont word("DejaVu Sans");
    word.setPixelSize(19);
    word.setBold(true);
    p.setFont(word);
    p.setPen(kHeaderText);
    p.drawText(QRectF(47, 0, 200, band.height()), Qt::AlignLeft | Qt::AlignVCenter, "Velorin");

    // Title at the right: the model in bold, then its kind in a quieter grey.
    QFont titleBold("DejaVu Sans");
    titleBold.setPixelSize(17);
    titleBold.setBold(true);
    QFont titleLight("DejaVu Sans");
    titleLight.setPixelSize(17);
    const QString name = modelName(model);
    const QString kind = " Presenter";
    const qreal nameWidth = QFontMetricsF(titleBold).horizontalAdvance(name);
    const qreal kindWidth = QFontMetricsF(titleLight).horizontalAdvance(kind);
    const qreal right = kPictureWidth - 24;
    const qreal left = right - nameWidth - kindWidth;
    p.setFont(titleBold);
    p.setPen(kHeaderText);
    p.drawText(QRectF(left, 0, nameWidth + 4, band.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.setFont(titleLight);
    p.setPen(kHeaderSubText);
    p.drawText(QRectF(left + nameWidth, 0, kindWidth + 4, band.height()), Qt::AlignLeft | Qt::AlignVCenter, kind);
}

void drawField(QImage &image, QPainter &p)
{
    const QRect field(0, kFieldFirstRow, kPictureWidth, kFieldLastRow - kFieldFirstRow + 1);
    p.fillRect(field, kField);
    QRadialGradient glow(QPointF(300, 190), 260);
    glow.setColorAt(0.0, kFieldCentre);
    glow.setColorAt(1.0, QColor(kFieldCentre.red(), kFieldCentre.green(), kFieldCentre.blue(), 0));
    p.fillRect(field, glow);
    // A faint shade under the header, as if the band stood out a little.
    QLinearGradient under(0, field.top(), 0, field.top() + 10);
    under.setColorAt(0.0, QColor(0, 0, 0, 40));
    under.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, field.top(), kPictureWidth, 10), under);
    p.end();
    addWeave(image, field, 0.35, 0x5eed10u);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void drawRemoteShadow(QPainter &p)
{
    const qreal scale = p.device()->devicePixelRatioF();
    QImage shadow(scaledSize(QSize(kPictureWidth, kPictureHeight), scale), QImage::Format_ARGB32);
    shadow.setDevicePixelRatio(scale);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing, true);
        s.translate(remoteOrigin() + QPoint(3, 6));
        s.fillPath(remoteBodyOutline(), QColor(20, 22, 26, 120));
    }
    blurAlpha(shadow, 3);
    p.drawImage(0, 0, shadow);
}

void drawLeaderLines(QPainter &p)
{
    struct Route {
        QPainterPath path;
        QPointF end;
    };
    std::vector<Route> routes;
    for (const LabelBox &box : kLabelBoxes) {
        const bool rightColumn = box.area.center().x() > kPictureWidth / 2;
        // The edge that faces the remote: the left edge of the right column, the right
        // edge (first pixel after the box) of the left column.
        const int facing = rightColumn ? box.area.left() : box.area.left() + box.area.width();
        const int dir = rightColumn ? -1 : 1;
        const qreal y = box.area.top() + 16;  // the pen covers the box's two middle rows
        const QPointF start(facing - dir * kLineTuck, y);
        const QPointF elbow(facing + dir * kLevelRun, y);
        const QPointF end = QPointF(remoteOrigin()) + keyAnchor(box.key);
        QPainterPath path(start);
        path.lineTo(elbow);
        path.lineTo(end);
        routes.push_back({path, end});
    }

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // A light halo first, so the lines stay clear where they cross the dark remote.
    p.setPen(QPen(QColor(255, 255, 255, 110), kLineWidth + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const Route &r : routes)
        p.drawPath(r.path);
    p.setPen(QPen(kAccent, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const Route &r : routes)
        p.drawPath(r.path);
    // A dot where each line meets its key.
    for (const Route &r : routes) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(r.end, 4.2, 4.2);
        p.setBrush(kAccent);
        p.drawEllipse(r.end, 2.9, 2.9);
    }
    p.restore();
}

void drawFooter(QImage &image, QPainter &p)
{
    p.fillRect(QRect(0, kLightLineRow, kPictureWidth, 1), kFieldLine);
    const QRect footer(0, kFooterFirstRow, kPictureWidth, kPictureHeight - kFooterFirstRow);
    QLinearGradient shade(0, footer.top(), 0, footer.bottom());
    shade.setColorAt(0.0, kFooterTop);
    shade.setColorAt(1.0, kFooterBottom);
    p.fillRect(footer, shade);
    p.end();
    addGrain(image, footer, 1.2, 0xf007e4u);
    p.begin(&image);
}

}  // namespace

QPoint remoteOrigin()
{
    // The remote's frame is centred across the picture; its ring sits between the top and
    // middle rows of label boxes.
    return QPoint((kPictureWidth - kRemoteFrame.width()) / 2, 54);
}

QImage drawModelPicture(Model model, int scale)
{
    QImage image(scaledSize(QSize(kPictureWidth, kPictureHeight), scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(kField);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    drawField(image, p);
    drawRemoteShadow(p);
    p.save();
    p.translate(remoteOrigin());
    drawRemote(p, model);
    p.restore();
    drawLeaderLines(p);
    drawHeader(p, model);
    drawFooter(image, p);
    p.end();
    return flattenOpaque(image);
}

QImage drawFrontView(Model model, int scale)
{
    QImage canvas = newSpriteCanvas(kRemoteFrame, scale);
    QPainter p(&canvas);
    drawRemote(p, model);
    p.end();
    // The dialog shows the view on its grey linen.
    return flattenOverMagenta(canvas, kLinen);
}

}  // namespace art
