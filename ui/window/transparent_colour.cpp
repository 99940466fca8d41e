#include "transparent_colour.h"

QImage KeyOutTransparentColour(const QImage &image)
{
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // The size once: QImage's accessors are calls the loop could not hoist.
    const int width = keyed.width();
    const int height = keyed.height();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Only the exact colour counts; near-magenta stays visible, as on Windows.
            if ((row[x] | 0xFF000000u) == kTransparentColour) row[x] = qRgba(0, 0, 0, 0);
        }
    }
    return keyed;
}
