// The pictures as the program stores them, ready to draw: each holds exactly
// the pixels of the PNG it was made from, and a broken one is refused.
#include "res/images.h"
#include "res/raw_picture.h"
#include "res/resource_ids.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One row of the pixel test. An id of 0 sends the row down the icon branch, where iconSize is
// read; with an id set, iconSize is ignored. The default scale lets ordinary and icon rows leave
// the last field out.
struct StoredPicture {
    unsigned id;  // 0 for an icon size
    int iconSize;
    const char *png;
    int scale = 1;  // the set: 2 for the high-density pictures
};

// GoogleTest prints a parameter through this operator, so a failing row shows its PNG name and not
// a dump of the struct's bytes.
std::ostream &operator<<(std::ostream &out, const StoredPicture &picture)
{
    return out << picture.png;
}

// The same ids come twice, first at scale 1 and then at scale 2 with the "@2x" files, so a new
// picture needs a row in both sets. The icons follow, told apart by size.
const StoredPicture kStored[] = {
    {IDB_BACKGROUND_PX10, 0, "background_px10.png"},
    {IDB_BACKGROUND_PX20, 0, "background_px20.png"},
    {IDB_KEYBOX, 0, "keybox.png"},
    {IDB_KEYBOX_SELECTED, 0, "keybox_selected.png"},
    {IDB_DEFAULTS, 0, "button_defaults.png"},
    {IDB_DEFAULTS_PRESSED, 0, "button_defaults_pressed.png"},
    {IDB_LOAD, 0, "button_load.png"},
    {IDB_LOAD_PRESSED, 0, "button_load_pressed.png"},
    {IDB_SAVE, 0, "button_save.png"},
    {IDB_SAVE_PRESSED, 0, "button_save_pressed.png"},
    {IDB_FRONT_PX10, 0, "front_px10.png"},
    {IDB_FRONT_PX20, 0, "front_px20.png"},
    {IDB_LINEN, 0, "linen.png"},
    {IDB_BACKGROUND_PX10, 0, "background_px10@2x.png", 2},
    {IDB_BACKGROUND_PX20, 0, "background_px20@2x.png", 2},
    {IDB_KEYBOX, 0, "keybox@2x.png", 2},
    {IDB_KEYBOX_SELECTED, 0, "keybox_selected@2x.png", 2},
    {IDB_DEFAULTS, 0, "button_defaults@2x.png", 2},
    {IDB_DEFAULTS_PRESSED, 0, "button_defaults_pressed@2x.png", 2},
    {IDB_LOAD, 0, "button_load@2x.png", 2},
    {IDB_LOAD_PRESSED, 0, "button_load_pressed@2x.png", 2},
    {IDB_SAVE, 0, "button_save@2x.png", 2},
    {IDB_SAVE_PRESSED, 0, "button_save_pressed@2x.png", 2},
    {IDB_FRONT_PX10, 0, "front_px10@2x.png", 2},
    {IDB_FRONT_PX20, 0, "front_px20@2x.png", 2},
    {IDB_LINEN, 0, "linen@2x.png", 2},
    {0, 16, "icon_16.png"},
    {0, 48, "icon_48.png"},
    {0, 128, "icon_128.png"},
};

class StoredPictureTest : public testing::TestWithParam<StoredPicture> {};

TEST_P(StoredPictureTest, HoldsThePixelsOfItsPng)
{
    const StoredPicture &stored = GetParam();
    // A file that can't be read gives a null image, and converting that gives null again, so the
    // next line stops the test before anything is compared. RGB32 is also what the picture is
    // turned into at the end, since QImage counts images of different formats as unequal.
    const QImage png = QImage(QDir(VELORIN_IMAGES_DIR).filePath(stored.png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    QImage picture;
    if (stored.id != 0 && stored.scale != 1) {
        // Drawn at its size in the design's pixels: the ordinary picture's.
        picture = LoadResourceBitmap(stored.id, stored.scale);
        EXPECT_EQ(picture.devicePixelRatio(), stored.scale);
        // ResourceBitmapSize takes no scale: it answers in design pixels for both sets. An
        // ordinary picture of 100 x 50 therefore demands a high-density PNG of exactly 200 x 100.
        EXPECT_EQ(ResourceBitmapSize(stored.id) * stored.scale, png.size());
    } else if (stored.id != 0) {
        picture = LoadResourceBitmap(stored.id);
        EXPECT_EQ(picture.devicePixelRatio(), 1);
        EXPECT_EQ(ResourceBitmapSize(stored.id), png.size());
    } else {
        // QIcon gives back a smaller pixmap, or scales a larger one down, when it lacks the size
        // asked for. The size check below catches the first case and the pixel comparison the
        // second.
        picture = LoadProgramIcon().pixmap(stored.iconSize, stored.iconSize).toImage();
    }
    // Fatal, because a pixel comparison between different sizes would say nothing more.
    ASSERT_EQ(picture.size(), png.size());
    // The artwork is opaque: stored without an alpha channel, as the PNG is.
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), png);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StoredPictureTest, testing::ValuesIn(kStored));

// A stored picture of width x height with `extra` bytes more or fewer.
std::vector<uint8_t> RawBytes(const char *magic, uint32_t width, uint32_t height, uint32_t flags, long extra = 0)
{
    // The header starts as zeros, so a byte that no field below covers stays 0.
    std::vector<uint8_t> bytes(kRawHeaderSize);
    std::memcpy(bytes.data() + kRawMagicOffset, magic, 4);
    for (int i = 0; i < 4; ++i) {
        // Little-endian, lowest byte first: a width of 300 (0x12C) is stored as 2C 01 00 00.
        bytes[kRawWidthOffset + i] = static_cast<uint8_t>(width >> (8 * i));
        bytes[kRawHeightOffset + i] = static_cast<uint8_t>(height >> (8 * i));
        bytes[kRawFlagsOffset + i] = static_cast<uint8_t>(flags >> (8 * i));
    }
    // The product is taken in 64 bits because two 32-bit sides can exceed 32. At four bytes a
    // pixel, 3 x 2 gives 24, and an extra of -4 leaves 20. Two sides of 0xFFFFFFFF wrap even 64
    // bits, and where long is that wide the result is negative.
    const long pixels = static_cast<long>(uint64_t{width} * height * kRawBytesPerPixel) + extra;
    // Outside this range the header goes out alone, so the absurd sizes in the refusal cases don't
    // make the test allocate them. A side of 0 also ends here, with no pixels to add.
    if (pixels > 0 && pixels < (1L << 26)) bytes.resize(bytes.size() + static_cast<size_t>(pixels), 0x5A);
    return bytes;
}

// For a refused case, width, height and hasAlpha hold what the parser must leave behind: zeros and
// false.
struct ParseCase {
    const char *name;
    std::vector<uint8_t> bytes;
    bool accepted;
    int width, height;
    bool hasAlpha;
};

std::ostream &operator<<(std::ostream &out, const ParseCase &c)
{
    return out << c.name;
}

class ParseRawPictureTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRawPictureTest, AcceptsOnlyAWholePicture)
{
    const ParseCase &c = GetParam();
    RawPicture picture;
    picture.width = 99;  // a refusal leaves nothing of an earlier picture
    // Fatal, since the field checks below assume the verdict was the expected one.
    ASSERT_EQ(ParseRawPicture(c.bytes.data(), c.bytes.size(), picture), c.accepted);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.hasAlpha, c.hasAlpha);
    // The pixels are not copied: the pointer leads into the caller's buffer just past the header,
    // so that buffer has to outlive the picture.
    EXPECT_EQ(picture.pixels, c.accepted ? c.bytes.data() + kRawHeaderSize : nullptr);
}

// A reader that fetches the pixels itself checks the header alone, against
// the stored size: the same verdicts, and no pixels.
TEST_P(ParseRawPictureTest, HeaderAloneGivesTheSameVerdict)
{
    const ParseCase &c = GetParam();
    RawPicture picture;
    picture.width = 99;
    ASSERT_EQ(ParseRawPictureHeader(c.bytes.data(), c.bytes.size(), picture), c.accepted);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.hasAlpha, c.hasAlpha);
    EXPECT_EQ(picture.pixels, nullptr);
}

// The size must match to the byte. A 3 x 2 picture needs 24 bytes of pixels, so both 20 and 25 are
// refused. "HeaderOnly" stops one byte before the header is complete. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Headers, ParseRawPictureTest,
    testing::Values(ParseCase{"Opaque", RawBytes("VRAW", 3, 2, 0), true, 3, 2, false},
                    ParseCase{"SeeThrough", RawBytes("VRAW", 1, 1, kRawFlagAlpha), true, 1, 1, true},
                    ParseCase{"LargestSide", RawBytes("VRAW", kRawMaxSide, 1, 0), true, int{kRawMaxSide}, 1, false},
                    ParseCase{"HeaderOnly", std::vector<uint8_t>(kRawHeaderSize - 1, 0), false, 0, 0, false},
                    ParseCase{"WrongMagic", RawBytes("VRAx", 3, 2, 0), false, 0, 0, false},
                    ParseCase{"NoWidth", RawBytes("VRAW", 0, 2, 0), false, 0, 0, false},
                    ParseCase{"NoHeight", RawBytes("VRAW", 3, 0, 0), false, 0, 0, false},
                    ParseCase{"SideTooLarge", RawBytes("VRAW", kRawMaxSide + 1, 1, 0), false, 0, 0, false},
                    ParseCase{"OnePixelShort", RawBytes("VRAW", 3, 2, 0, -4), false, 0, 0, false},
                    ParseCase{"OneByteTooMany", RawBytes("VRAW", 3, 2, 0, 1), false, 0, 0, false},
                    ParseCase{"SidesWhoseProductOverflows", RawBytes("VRAW", 0xFFFFFFFFu, 0xFFFFFFFFu, 0), false, 0, 0,
                              false}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

TEST(ParseRawPictureTest, RefusesNoBytes)
{
    RawPicture picture;
    // With a null pointer and a length of 0, the length has to be checked before any byte is read.
    EXPECT_FALSE(ParseRawPicture(nullptr, 0, picture));
    EXPECT_EQ(picture.pixels, nullptr);
}

}  // namespace

// The icon comes as a QIcon, whose pixmaps need the application object.
int main(int argc, char **argv)
{
    // Qt takes its own options out of argc and argv first, then GoogleTest takes out its own. The
    // object stays on the stack until RUN_ALL_TESTS has returned.
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
