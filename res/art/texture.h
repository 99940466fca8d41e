// Deterministic noise textures: the same pictures come out on every regeneration.
#ifndef VELORIN_ART_TEXTURE_H
#define VELORIN_ART_TEXTURE_H

#include <QColor>
#include <QImage>
#include <cstdint>

namespace art {

// A tiny fixed-seed generator; std::rand differs between C libraries.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : m_state(seed ? seed : 1u) {}
    uint32_t next();
    // Uniform in [-1, 1].
    double signedUnit();

private:
    uint32_t m_state;
};

// Woven grey linen: fine threads across and down with a little grain. `size` is in the
// design's pixels; the picture has `scale` pixels to each (the threads keep their
// width in the design's pixels, the grain is as fine as the pixels).
QImage linenTexture(QSize size, const QColor &base, uint32_t seed, int scale = 1);

// A fine, quiet grain over `base` (for the light field behind the remote).
// `area` is in the design's pixels, the image's device pixel ratio its scale (also below).
void addGrain(QImage &image, const QRect &area, double strength, uint32_t seed);

// Lays a faint weave (the linen's threads at `strength`, 1 = as strong as the linen) over `area`.
void addWeave(QImage &image, const QRect &area, double strength, uint32_t seed);

// Blurs the alpha channel of an ARGB32 image in place (three box passes, radius r in the
// design's pixels).
void blurAlpha(QImage &image, int radius);

}  // namespace art

#endif
