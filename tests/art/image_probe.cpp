/*
 * Answers colour questions by reading pictures pixel by pixel: three colour tests decide what
 * counts as magenta, pinkish or orange, and most of the other functions build on them. Requested
 * areas are first cut to the picture, so parts outside it are ignored. To follow a line,
 * firstOrange supplies a start pixel, orangeComponent grows the line from it and farthestFrom
 * picks the far end.
 */
#include "image_probe.h"

#include <QSet>
#include <algorithm>
#include <deque>

namespace probe {

bool isMagenta(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 255;
}

bool isPinkish(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    // Green must lie more than 60 below the weaker of red and blue: (200, 100, 180) passes, as 160
    // < 180, while (200, 130, 180) fails.
    return r > 150 && b > 150 && g + 60 < std::min(r, b);
}

bool isOrange(QRgb p)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return r >= 200 && g >= 80 && g <= 190 && b <= 120 && r - g >= 50;
}

int countMagenta(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isMagenta(image.pixel(x, y)) ? 1 : 0;
    return n;
}

int countDistinctColours(const QImage &image)
{
    QSet<QRgb> seen;
    // The mask drops alpha, so pixels differing only there count as one colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y) & 0xffffffu);
    return static_cast<int>(seen.size());
}

double meanLuminance(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        }
    // An area wholly outside the picture gives 0 instead of a division by zero.
    return r.isEmpty() ? 0 : sum / (r.width() * r.height());
}

std::vector<QPoint> pinkFringe(const QImage &image)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Pure magenta also passes isPinkish, so it is ruled out first.
            if (isMagenta(p) || !isPinkish(p)) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    const QPoint n(x + dx, y + dy);
                    // Border pixels have neighbours outside the picture; the bounds test must come
                    // before the read.
                    touches = image.rect().contains(n) && isMagenta(image.pixel(n));
                }
            if (touches) found.emplace_back(x, y);
        }
    }
    return found;
}

std::optional<QPoint> firstOrange(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isOrange(image.pixel(x, y))) return QPoint(x, y);
    return std::nullopt;
}

std::vector<QPoint> orangeComponent(const QImage &image, QPoint start)
{
    std::vector<QPoint> out;
    if (!image.rect().contains(start) || !isOrange(image.pixel(start))) return out;
    std::vector<char> seen(static_cast<size_t>(image.width()) * image.height(), 0);
    auto mark = [&](QPoint p) -> char & { return seen[static_cast<size_t>(p.y()) * image.width() + p.x()]; };
    std::deque<QPoint> queue{start};
    mark(start) = 1;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        out.push_back(p);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint n(p.x() + dx, p.y() + dy);
                if (!image.rect().contains(n) || mark(n) || !isOrange(image.pixel(n))) continue;
                // Marked when queued, not when taken out; otherwise a pixel reached from two
                // neighbours would be listed twice.
                mark(n) = 1;
                queue.push_back(n);
            }
    }
    return out;
}

QPoint farthestFrom(const std::vector<QPoint> &points, QPoint from)
{
    QPoint best = from;
    // Starting at -1 lets even a point at distance 0 be taken. On a tie the earlier point stays,
    // and an empty list returns `from`.
    long bestDistance = -1;
    for (const QPoint &p : points) {
        const long dx = p.x() - from.x(), dy = p.y() - from.y();
        if (dx * dx + dy * dy > bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = p;
        }
    }
    return best;
}

}  // namespace probe
