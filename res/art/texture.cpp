/*
 * Makes cloth and grain patterns from seeded noise and softens alpha channels for shadows. Each
 * texture function starts its own NoiseSource and draws from it in a fixed order, so the same
 * seed, size and scale repeat the same pattern, while an added or moved draw changes everything
 * after it. addWeave reuses linenTexture as a pattern of offsets. blurAlpha uses no noise.
 */
#include "texture.h"

#include "art_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

// A state of zero would stay zero for good, which is why the constructor turns seed 0 into 1.
uint32_t NoiseSource::next()
{
    // xorshift32
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

double NoiseSource::signedUnit()
{
    // The remainder is 0 to 20000, so the result moves in steps of 0.0001: 15000 gives 0.5.
    return (next() % 20001) / 10000.0 - 1.0;
}

namespace {
int clampByte(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}
}  // namespace

QImage linenTexture(QSize size, const QColor &base, uint32_t seed, int scale)
{
    NoiseSource noise(seed);
    std::vector<double> rowShade(size.height());
    std::vector<double> colShade(size.width());
    // Threads vary in thickness: each row and each column gets its own shade, smoothed a
    // little so neighbouring threads belong together.
    double carry = 0;
    for (double &s : rowShade) {
        // The weights add up to 1, so a shade never leaves -1 to 1.
        carry = 0.55 * carry + 0.45 * noise.signedUnit();
        s = carry;
    }
    // Starts afresh, so the first column does not take on the last row's shade.
    carry = 0;
    for (double &s : colShade) {
        carry = 0.55 * carry + 0.45 * noise.signedUnit();
        s = carry;
    }

    QImage out(size * scale, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // The weave: over and under alternate, so across- and down-threads show in a
            // checker of two-pixel cells.
            const int designX = x / scale;
            const int designY = y / scale;
            // Cells are counted in the design's pixels: (0, 0) shows the across-thread, (2, 0) the
            // down-thread, (2, 2) the across-thread again.
            const bool acrossOnTop = ((designX / 2) + (designY / 2)) % 2 == 0;
            const double thread = acrossOnTop ? rowShade[designY] * 9.0 : colShade[designX] * 9.0;
            const double grain = noise.signedUnit() * 3.0;
            const double weave = acrossOnTop ? 2.0 : -2.0;
            // At most 9 + 3 + 2 = 14 levels either way.
            const double d = thread + grain + weave;
            out.setPixel(
                x, y, qRgb(clampByte(base.red() + d), clampByte(base.green() + d), clampByte(base.blue() + d + 1.0)));
        }
    }
    return out;
}

void addGrain(QImage &image, const QRect &area, double strength, uint32_t seed)
{
    NoiseSource noise(seed);
    // Clipping keeps the loops inside the image. Clipped pixels draw no noise, so an area reaching
    // over the edge gets a different pattern.
    const QRect r = scaledRect(area, image.devicePixelRatio()).intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double d = noise.signedUnit() * strength;
            // One offset for all three channels changes brightness, not tint. qRgb also makes the
            // pixel opaque.
            image.setPixel(x, y, qRgb(clampByte(qRed(p) + d), clampByte(qGreen(p) + d), clampByte(qBlue(p) + d)));
        }
    }
}

void addWeave(QImage &image, const QRect &area, double strength, uint32_t seed)
{
    const int scale = static_cast<int>(image.devicePixelRatio());
    const QRect r = scaledRect(area, scale).intersected(image.rect());
    const QImage weave = linenTexture(r.size() / scale, QColor(128, 128, 128), seed, scale);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            // Around a base of 128 the weave reads as a signed offset: 138 at strength 0.5 adds 5.
            // Green is read because blue carries an extra 1.
            const double d = (qGreen(weave.pixel(x, y)) - 128) * strength;
            const QRgb p = image.pixel(r.left() + x, r.top() + y);
            image.setPixel(r.left() + x, r.top() + y,
                           qRgb(clampByte(qRed(p) + d), clampByte(qGreen(p) + d), clampByte(qBlue(p) + d)));
        }
    }
}

void blurAlpha(QImage &image, int radius)
{
    radius = static_cast<int>(std::lround(radius * image.devicePixelRatio()));
    if (radius <= 0) return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y) * w + x] = qAlpha(image.pixel(x, y));

    std::vector<int> tmp(alpha.size());
    // Averages along one direction into tmp, so no pixel reads a value already blurred in the same
    // pass; the swap then hands the result to the next pass.
    auto pass = [&](bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                int n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = horizontal ? x + k : x;
                    const int yy = horizontal ? y : y + k;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) {
                        // The divisor stays 2 * radius + 1, so shapes fade towards the border:
                        // with radius 1, an opaque row gives (0 + 255 + 255) / 3 = 170 at its end.
                        ++n;  // outside counts as empty
                        continue;
                    }
                    sum += alpha[static_cast<size_t>(yy) * w + xx];
                    ++n;
                }
                tmp[static_cast<size_t>(y) * w + x] = sum / n;
            }
        }
        alpha.swap(tmp);
    };
    // Repeating the box rounds off its hard profile; alpha can spread up to three radii each way.
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            // Colour is left as it was, so a clear pixel that gains alpha shows whatever colour it
            // already held.
            image.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), alpha[static_cast<size_t>(y) * w + x]));
        }
    }
}

}  // namespace art
