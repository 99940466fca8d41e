// Pictures brought to a screen's density: the see-through colour stays exact
// where it was and never tints an edge, solid pixels are the mean of what they
// cover, and the program's pictures at 96, 144 and 192 DPI come out at their
// design size scaled.
#include "res/resource_ids.h"
#include "win_picture.h"
#include "win_picture_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;

WinPicture MakePicture(int width, int height, const std::vector<uint32_t> &pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    WinPicture picture;
    picture.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!picture.bitmap) return picture;
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t *>(bits));
    picture.width = width;
    picture.height = height;
    picture.designWidth = width;
    picture.designHeight = height;
    return picture;
}

std::vector<uint32_t> PixelsOf(const WinPicture &picture)
{
    DIBSECTION section{};
    EXPECT_EQ(GetObject(picture.bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    const auto *bits = static_cast<const uint32_t *>(section.dsBm.bmBits);
    return std::vector<uint32_t>(bits, bits + picture.width * picture.height);
}

struct Holder {
    WinPicture picture;
    ~Holder() { DeletePicture(picture); }
};

TEST(ScalePicture, KeyStaysExactAndEdgesTakeOnlyTheSolidPixels)
{
    // 4 x 2: magenta, magenta, white, black on both rows, halved to 2 x 1.
    Holder source{MakePicture(4, 2, {kKey, kKey, 0xFFFFFFFFu, 0xFF000000u, kKey, kKey, 0xFFFFFFFFu, 0xFF000000u})};
    ASSERT_TRUE(source.picture.bitmap);
    Holder half{ScalePictureTo(source.picture, 2, 1, true)};
    ASSERT_TRUE(half.picture.bitmap);
    const std::vector<uint32_t> pixels = PixelsOf(half.picture);
    EXPECT_EQ(pixels[0], kKey);
    EXPECT_EQ(pixels[1], 0xFF808080u);  // white and black: grey, no pink

    // 3 x 1 from 4 x 1 (150 % of 2x): the middle pixel covers a magenta and a
    // solid pixel: it takes the solid one's colour, not a mix with magenta.
    Holder row{MakePicture(4, 1, {kKey, kKey, 0xFF204060u, 0xFF204060u})};
    Holder three{ScalePictureTo(row.picture, 3, 1, true)};
    ASSERT_TRUE(three.picture.bitmap);
    for (uint32_t p : PixelsOf(three.picture))
        EXPECT_TRUE(p == kKey || p == 0xFF204060u) << std::hex << p;
}

TEST(ScalePicture, OpaquePicturesAverageAndNeverBecomeTheKey)
{
    // Unkeyed, every pixel counts; like the artwork, the result never holds the
    // key exactly, so it may be drawn keyed or not: (254 + 255) / 2 rounds to 255.
    Holder source{MakePicture(2, 1, {0xFFFE00FEu, 0xFFFF00FFu})};
    Holder opaque{ScalePictureTo(source.picture, 1, 1, false)};
    ASSERT_TRUE(opaque.picture.bitmap);
    EXPECT_EQ(PixelsOf(opaque.picture)[0], 0xFFFF01FFu);
    Holder grey{MakePicture(2, 2, {0xFF000000u, 0xFF102030u, 0xFF204060u, 0xFF306090u})};
    Holder mean{ScalePictureTo(grey.picture, 1, 1, false)};
    ASSERT_TRUE(mean.picture.bitmap);
    EXPECT_EQ(PixelsOf(mean.picture)[0], 0xFF183048u);
    // Keyed, a mean of two solid pixels that lands on the key is nudged off it.
    Holder nearKey{MakePicture(2, 1, {0xFFFE00FFu, 0xFFFF00FEu})};
    Holder keyed{ScalePictureTo(nearKey.picture, 1, 1, true)};
    ASSERT_TRUE(keyed.picture.bitmap);
    EXPECT_NE(PixelsOf(keyed.picture)[0], kKey);
    // Nothing to scale: no picture.
    EXPECT_FALSE(ScalePictureTo(WinPicture{}, 2, 2, true).bitmap);
    EXPECT_FALSE(ScalePictureTo(source.picture, 0, 2, true).bitmap);
}

struct DpiPicture {
    unsigned id;
    int dpi;
    int width, height;  // the design's size scaled to the DPI
};

void PrintTo(const DpiPicture &c, std::ostream *os)
{
    *os << c.id << " at " << c.dpi << " DPI";
}

class ProgramPictures : public testing::TestWithParam<DpiPicture> {};

TEST_P(ProgramPictures, ComeAtTheirDesignSizeScaled)
{
    const DpiPicture &c = GetParam();
    Holder picture{LoadPictureForDpi(c.id, c.dpi, c.id != IDB_BACKGROUND_PX10)};
    ASSERT_TRUE(picture.picture.bitmap);
    EXPECT_EQ(picture.picture.width, c.width);
    EXPECT_EQ(picture.picture.height, c.height);
    // Still the design's size, whatever the pixels.
    EXPECT_EQ(picture.picture.designWidth, c.width * 96 / c.dpi);
}

const DpiPicture kProgramPictures[] = {
    {IDB_BACKGROUND_PX10, 96, 600, 400},
    {IDB_BACKGROUND_PX10, 144, 900, 600},
    {IDB_BACKGROUND_PX10, 192, 1200, 800},
    {IDB_KEYBOX, 96, 182, 31},
    {IDB_KEYBOX, 144, 273, 47},
    {IDB_KEYBOX, 192, 364, 62},
    {IDB_SAVE, 96, 151, 28},
    {IDB_SAVE, 144, 227, 42},
    {IDB_SAVE, 192, 302, 56},
};

INSTANTIATE_TEST_SUITE_P(Win32, ProgramPictures, testing::ValuesIn(kProgramPictures));

}  // namespace
