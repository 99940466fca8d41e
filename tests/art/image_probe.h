// Small pixel questions the artwork test asks of a picture.
#ifndef VELORIN_TESTS_ART_IMAGE_PROBE_H
#define VELORIN_TESTS_ART_IMAGE_PROBE_H

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace probe {

bool isMagenta(QRgb p);
// Clearly tinted towards magenta: what a keyed-out edge leaves behind as a pink fringe.
bool isPinkish(QRgb p);
// The leader lines' orange, allowing for anti-aliasing against the grey field.
bool isOrange(QRgb p);

int countMagenta(const QImage &image, const QRect &area);
int countDistinctColours(const QImage &image);
double meanLuminance(const QImage &image, const QRect &area);

// Non-magenta pixels that touch a magenta pixel (8-neighbourhood) and are pinkish.
std::vector<QPoint> pinkFringe(const QImage &image);

// The first orange pixel in `area`, scanning row by row.
std::optional<QPoint> firstOrange(const QImage &image, const QRect &area);

// All orange pixels 8-connected to `start`.
std::vector<QPoint> orangeComponent(const QImage &image, QPoint start);

// The point of `points` farthest from `from`.
QPoint farthestFrom(const std::vector<QPoint> &points, QPoint from);

}  // namespace probe

#endif
