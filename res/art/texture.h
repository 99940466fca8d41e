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

// Woven grey linen: fine threads across and down with a little grain.
QImage linenTexture(QSize size, const QColor &base, uint32_t seed);

// A fine, quiet grain over `base` (for the light field behind the remote).
void addGrain(QImage &image, const QRect &area, double strength, uint32_t seed);

// Lays a faint weave (the linen's threads at `strength`, 1 = as strong as the linen) over `area`.
void addWeave(QImage &image, const QRect &area, double strength, uint32_t seed);

// Blurs the alpha channel of an ARGB32 image in place (three box passes, radius r).
void blurAlpha(QImage &image, int radius);

}  // namespace art

#endif
