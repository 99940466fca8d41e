/*
 * Matches a loaded picture to a screen's density by averaging pixels in software.
 * LoadPictureForDpi derives the target size from the picture's design size and calls
 * ScalePictureTo only when the stored pixels differ from it. ScalePictureTo reads the source DIB's
 * memory directly and fills a new DIB, which the caller owns and must delete.
 */
#include "win_picture_scaling.h"

#include "dpi_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;
constexpr uint32_t kKeyWord = 0x00FF00FFu;  // RGB(255, 0, 255) as a DIB's 0xAARRGGBB word

// The 32-bit pixels of a DIB section, top-down as LoadPicture makes them.
const uint32_t *PixelsOf(const WinPicture &picture)
{
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a bitmap made by CreateDIBSection; for any other
    // it returns a smaller size, and the result is null. The pointer belongs to the bitmap and
    // dies with it.
    if (!picture.bitmap || GetObject(picture.bitmap, sizeof(section), &section) != sizeof(section)) return nullptr;
    return static_cast<const uint32_t *>(section.dsBm.bmBits);
}

WinPicture NewPicture(int width, int height, uint32_t *&bits)
{
    WinPicture picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *memory = nullptr;
    picture.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (!picture.bitmap) return WinPicture{};
    bits = static_cast<uint32_t *>(memory);
    picture.width = width;
    picture.height = height;
    return picture;
}

// The source columns (or rows) under destination column `i` of `to`, out of `from`.
void Span(int i, int from, int to, int &first, int &end)
{
    // Shrinking 4 columns to 3 gives the spans 0-1, 1-2 and 2-4, end excluded, so no source column
    // is skipped. The product is taken in 64 bits so that it cannot overflow an int.
    first = static_cast<int>(static_cast<long long>(i) * from / to);
    // When enlarging, both divisions can give the same number; the maximum keeps at least one
    // source column in the span.
    end = std::max(first + 1, static_cast<int>(static_cast<long long>(i + 1) * from / to));
}

}  // namespace

WinPicture ScalePictureTo(const WinPicture &source, int width, int height, bool keyed)
{
    const uint32_t *from = PixelsOf(source);
    if (!from || width <= 0 || height <= 0) return WinPicture{};
    uint32_t *to = nullptr;
    WinPicture scaled = NewPicture(width, height, to);
    if (!scaled.bitmap) return scaled;
    scaled.designWidth = source.designWidth;
    scaled.designHeight = source.designHeight;
    GdiFlush();  // the source's bits may still be in GDI's hands
    for (int y = 0; y < height; ++y) {
        int y0, y1;
        Span(y, source.height, height, y0, y1);
        for (int x = 0; x < width; ++x) {
            int x0, x1;
            Span(x, source.width, width, x0, x1);
            long long r = 0, g = 0, b = 0;
            int solid = 0, key = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    // The top byte is masked off so that the comparison with the key looks at
                    // colour alone.
                    const uint32_t p = from[static_cast<size_t>(sy) * source.width + sx] & kRgbMask;
                    if (keyed && p == kKeyWord) {
                        ++key;
                        continue;
                    }
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++solid;
                }
            }
            uint32_t out;
            // A tie stays solid: two key pixels and two others give the mean of the two others.
            // Testing solid for zero first also guards the divisions below.
            if (solid == 0 || key > solid) {
                out = kKeyWord;
            } else {
                // Adding half the divisor rounds to nearest: a sum of 5 over 2 pixels gives 3, not
                // 2.
                out = static_cast<uint32_t>((r + solid / 2) / solid) << 16 |
                      static_cast<uint32_t>((g + solid / 2) / solid) << 8 |
                      static_cast<uint32_t>((b + solid / 2) / solid);
                if (out == kKeyWord) out ^= 0x100;  // a mean that happens to be the key stays visible
            }
            to[static_cast<size_t>(y) * width + x] = 0xFF000000u | out;
        }
    }
    return scaled;
}

WinPicture LoadPictureForDpi(unsigned id, int dpi, bool keyed)
{
    WinPicture picture = LoadPicture(id, PictureScaleForDpi(dpi));
    const int width = ScaleFromDesign(picture.designWidth, dpi);
    const int height = ScaleFromDesign(picture.designHeight, dpi);
    if (!picture.bitmap || (width == picture.width && height == picture.height)) return picture;
    WinPicture scaled = ScalePictureTo(picture, width, height, keyed);
    // If scaling fails, the unscaled picture is still usable, since its design size lets drawing
    // stretch it. The original is deleted only once its replacement exists.
    if (!scaled.bitmap) return picture;
    DeletePicture(picture);
    return scaled;
}
