#include "icon.h"

#include "brand_mark.h"
#include "keyed_sprite.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace art {

QImage drawIcon(int size)
{
    // Drawn four times larger and scaled down smoothly: small sizes keep a clean ring.
    const int big = size * 4;
    QImage canvas(big, big, QImage::Format_RGB32);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient tile(0, 0, 0, big);
    tile.setColorAt(0.0, kHeaderTop.lighter(115));
    tile.setColorAt(1.0, kHeaderBottom.darker(115));
    p.fillRect(canvas.rect(), tile);
    // A thin light rim along the top so the tile reads on dark task bars too.
    p.fillRect(QRectF(0, 0, big, big / 32.0), QColor(255, 255, 255, 36));

    const bool small = size <= 32;
    drawBrandMark(p, QPointF(big / 2.0, big / 2.0), big * (small ? 0.5 : 0.44), !small);
    p.end();

    return flattenOpaque(canvas.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace art
