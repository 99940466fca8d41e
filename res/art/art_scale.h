// The scales the artwork is drawn at: 1 for ordinary screens, 2 for high-density
// ones. Every picture is drawn from the same code at each scale (a painter on a
// canvas whose device pixel ratio is the scale), never resampled, and a picture's
// size is its size in the design's pixels times the scale.
#ifndef VELORIN_ART_ART_SCALE_H
#define VELORIN_ART_ART_SCALE_H

#include <QRect>
#include <QSize>
#include <QString>
#include <cmath>

namespace art {

struct ArtScale {
    int factor;
    const char *suffix;  // put before ".png": "button_load@2x.png"
};
constexpr ArtScale kArtScales[] = {{1, ""}, {2, "@2x"}};

inline QSize scaledSize(QSize size, qreal scale)
{
    return QSize(static_cast<int>(std::lround(size.width() * scale)),
                 static_cast<int>(std::lround(size.height() * scale)));
}

// An area given in the design's pixels, in the pixels of a picture drawn at `scale`.
inline QRect scaledRect(const QRect &area, qreal scale)
{
    return QRect(
        QPoint(static_cast<int>(std::lround(area.left() * scale)), static_cast<int>(std::lround(area.top() * scale))),
        scaledSize(area.size(), scale));
}

}  // namespace art

#endif
