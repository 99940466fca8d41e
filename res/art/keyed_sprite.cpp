/*
 * Prepares transparent canvases and turns finished pictures into opaque RGB in which exact magenta
 * means "not drawn". Sprites get magenta where nothing was painted, and both flattening functions
 * change the green of a real magenta pixel from 0 to 1, so it is not taken for the key colour.
 */
#include "keyed_sprite.h"

#include "palette.h"

namespace art {

namespace {
// Coverage below this (of 255) counts as outside the shape: such a pixel would be an
// almost invisible speck of ground colour, not part of the edge.
constexpr int kCoverageThreshold = 6;
}  // namespace

QImage newSpriteCanvas(QSize size, qreal scale)
{
    QImage canvas(scaledSize(size, scale), QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage flattenOverMagenta(const QImage &canvas, const QColor &ground)
{
    // The loop reads pixels as plain QRgb with colours not yet multiplied by alpha; premultiplied
    // input would be weighted by alpha twice.
    const QImage src = canvas.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB888);
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a < kCoverageThreshold) {
                out.setPixelColor(x, y, kMagenta);
                continue;
            }
            // Adding 127 rounds to the nearest value: fg 200 over bg 100 at alpha 128 gives 38427
            // / 255 = 150.
            auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
            QColor c(mix(qRed(p), ground.red()), mix(qGreen(p), ground.green()), mix(qBlue(p), ground.blue()));
            if (c == kMagenta) c.setGreen(1);
            out.setPixelColor(x, y, c);
        }
    }
    return out;
}

QImage flattenOpaque(const QImage &picture)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y) {
        // Each row is fetched anew because QImage pads rows to four bytes, so they need not follow
        // each other directly.
        uchar *line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            uchar *p = line + 3 * x;
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
        }
    }
    return out;
}

}  // namespace art
