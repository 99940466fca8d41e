// Checks every committed picture of the program as the window and the model selection
// dialog will use it.
#include "image_probe.h"
#include "slot_geometry.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace {

// The committed pictures; VELORIN_ART_IMAGES points the test at a freshly generated folder
// before it is committed.
QImage loadPicture(const std::string &file)
{
    const QString dir = qEnvironmentVariableIsEmpty("VELORIN_ART_IMAGES") ? QString(VELORIN_IMAGES_DIR)
                                                                          : qEnvironmentVariable("VELORIN_ART_IMAGES");
    return QImage(QDir(dir).filePath(QString::fromStdString(file)));
}

enum class Kind {
    ModelPicture,  // copied as it is: must never contain the transparent colour
    SlotBitmap,  // drawn with magenta keyed out; magenta round the rounded corners
    FrontView,  // drawn with magenta keyed out; the remote on magenta ground
    Plain,  // linen and icon
};

struct Picture {
    const char *file;
    int width;
    int height;
    Kind kind;
};

const Picture kPictures[] = {
    {"background_px10.png", 600, 400, Kind::ModelPicture},
    {"background_px20.png", 600, 400, Kind::ModelPicture},
    {"keybox.png", 182, 31, Kind::SlotBitmap},
    {"keybox_selected.png", 182, 31, Kind::SlotBitmap},
    {"button_defaults.png", 151, 28, Kind::SlotBitmap},
    {"button_defaults_pressed.png", 151, 28, Kind::SlotBitmap},
    {"button_load.png", 151, 28, Kind::SlotBitmap},
    {"button_load_pressed.png", 151, 28, Kind::SlotBitmap},
    {"button_save.png", 151, 28, Kind::SlotBitmap},
    {"button_save_pressed.png", 151, 28, Kind::SlotBitmap},
    {"front_px10.png", 108, 286, Kind::FrontView},
    {"front_px20.png", 108, 286, Kind::FrontView},
    {"linen.png", 350, 240, Kind::Plain},
    {"icon_16.png", 16, 16, Kind::Plain},
    {"icon_24.png", 24, 24, Kind::Plain},
    {"icon_32.png", 32, 32, Kind::Plain},
    {"icon_48.png", 48, 48, Kind::Plain},
    {"icon_64.png", 64, 64, Kind::Plain},
    {"icon_96.png", 96, 96, Kind::Plain},
    {"icon_128.png", 128, 128, Kind::Plain},
};

void PrintTo(const Picture &pic, std::ostream *os)
{
    *os << pic.file;
}

std::string pictureName(const testing::TestParamInfo<Picture> &info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, IsOpaqueTrueColourOfItsSize)
{
    const Picture &pic = GetParam();
    const QImage image = loadPicture(pic.file);
    ASSERT_FALSE(image.isNull()) << pic.file << " is missing or unreadable";
    EXPECT_EQ(image.size(), QSize(pic.width, pic.height));
    EXPECT_FALSE(image.hasAlphaChannel()) << "the program draws these without alpha";
    // 8-bit RGB without alpha loads as RGB32; grey, palette and 16-bit files load otherwise.
    EXPECT_EQ(image.format(), QImage::Format_RGB32) << "not a 24-bit colour picture";
    // Drawn pictures have shading and anti-aliased edges, not a handful of flat colours.
    EXPECT_GE(probe::countDistinctColours(image), 24);
}

TEST_P(EveryPicture, TransparentColourOnlyWhereTheProgramKeysItOut)
{
    const Picture &pic = GetParam();
    const QImage image = loadPicture(pic.file);
    ASSERT_FALSE(image.isNull());
    const int magenta = probe::countMagenta(image, image.rect());
    if (pic.kind == Kind::ModelPicture || pic.kind == Kind::Plain) {
        EXPECT_EQ(magenta, 0);
        return;
    }
    const QRect r = image.rect();
    for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        EXPECT_TRUE(probe::isMagenta(image.pixel(corner))) << "corner " << corner.x() << "," << corner.y();
    const auto fringe = probe::pinkFringe(image);
    EXPECT_TRUE(fringe.empty()) << fringe.size() << " pink pixels at the keyed edge, first at " << fringe.front().x()
                                << "," << fringe.front().y();

    if (pic.kind == Kind::SlotBitmap) {
        // Only the rounded corners are transparent: the body, inset past the corner
        // radius, is solid.
        EXPECT_EQ(probe::countMagenta(image, r.adjusted(8, 3, -8, -3)), 0);
        EXPECT_EQ(probe::countMagenta(image, r.adjusted(1, 9, -1, -9)), 0);
        EXPECT_LT(magenta, 120) << "more than the corners is transparent";
    } else {
        // The remote stands in the middle on magenta ground: its middle column is solid,
        // the margins left and right of it are ground.
        EXPECT_EQ(probe::countMagenta(image, QRect(r.center().x() - 20, 40, 40, r.height() - 80)), 0);
        for (int y : {60, 143, 220})
            EXPECT_TRUE(probe::isMagenta(image.pixel(0, y)) && probe::isMagenta(image.pixel(r.right(), y)));
        EXPECT_GT(magenta, r.width() * r.height() / 10);
        EXPECT_LT(magenta, r.width() * r.height() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryPicture, testing::ValuesIn(kPictures), pictureName);

// ---- The model pictures and the window's slot table ----

// The six label boxes of the window's slot layout, in the order of the keys in the
// remote's data, with the key of the remote each one names; and the three buttons.
using art::kButtons;
using art::kLabelBoxes;
using art::LabelBox;
using art::RemoteKey;

// The strip of three pixels just outside the box edge that faces the remote.
QRect stripFacingRemote(const QRect &box)
{
    const bool rightColumn = box.center().x() > 300;
    const int x = rightColumn ? box.left() - 3 : box.right() + 1;
    return QRect(x, box.top(), 3, box.height());
}

class ModelPicture : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        image = loadPicture(GetParam());
        ASSERT_EQ(image.size(), QSize(600, 400));
    }
    QImage image;
};

TEST_P(ModelPicture, BandsAreWhereTheWindowExpectsThem)
{
    const double header = probe::meanLuminance(image, QRect(0, 0, 600, 42));
    const double field = probe::meanLuminance(image, QRect(0, 43, 600, 321));
    const double footer = probe::meanLuminance(image, QRect(0, 365, 600, 35));
    const double light = probe::meanLuminance(image, QRect(0, 364, 600, 1));
    EXPECT_LT(header, 90) << "the header band is dark";
    EXPECT_GT(field, 170) << "the field is light";
    EXPECT_LT(footer, field) << "the footer is a darker grey than the field";
    EXPECT_GT(footer, header);
    EXPECT_GT(light, probe::meanLuminance(image, QRect(0, 363, 600, 1)));
    EXPECT_GT(light, probe::meanLuminance(image, QRect(0, 365, 600, 1)));
    // The field behind the boxes is plain, light grey: black label text stays readable.
    for (const LabelBox &box : kLabelBoxes)
        EXPECT_GT(probe::meanLuminance(image, box.area), 190);
}

TEST_P(ModelPicture, EachLabelBoxHasALeaderLineToItsKey)
{
    std::array<QPoint, 6> ends;
    for (size_t i = 0; i < kLabelBoxes.size(); ++i) {
        SCOPED_TRACE("label box " + std::to_string(i));
        const QRect strip = stripFacingRemote(kLabelBoxes[i].area);
        const auto start = probe::firstOrange(image, strip);
        ASSERT_TRUE(start.has_value()) << "no line meets the box edge facing the remote";
        const auto line = probe::orangeComponent(image, *start);
        ends[i] = probe::farthestFrom(line, *start);
        // The line reaches the remote in the middle of the picture, not another box.
        EXPECT_GT(ends[i].x(), 240);
        EXPECT_LT(ends[i].x(), 360);
        EXPECT_GT(ends[i].y(), 60);
        EXPECT_LT(ends[i].y(), 340);
        for (const LabelBox &other : kLabelBoxes)
            EXPECT_FALSE(other.area.adjusted(-3, -3, 3, 3).contains(ends[i]));
    }

    // The lines end on the keys the slot table names: compare their ends with each other.
    auto endOf = [&](RemoteKey key) {
        for (size_t i = 0; i < kLabelBoxes.size(); ++i)
            if (kLabelBoxes[i].key == key) return ends[i];
        return QPoint();
    };
    const QPoint up = endOf(RemoteKey::RingUpper), down = endOf(RemoteKey::RingLower);
    const QPoint left = endOf(RemoteKey::RingLeft), right = endOf(RemoteKey::RingRight);
    const QPoint belowLeft = endOf(RemoteKey::BelowLeft), belowRight = endOf(RemoteKey::BelowRight);
    for (QPoint other : {down, left, right})
        EXPECT_LT(up.y(), other.y()) << "the upper key is the highest of the ring";
    for (QPoint other : {up, left, right})
        EXPECT_GT(down.y(), other.y()) << "the lower key is the lowest of the ring";
    for (QPoint other : {up, down, right})
        EXPECT_LT(left.x(), other.x()) << "the left key is the leftmost of the ring";
    for (QPoint other : {up, down, left})
        EXPECT_GT(right.x(), other.x()) << "the right key is the rightmost of the ring";
    for (QPoint ring : {up, down, left, right}) {
        EXPECT_GT(belowLeft.y(), ring.y()) << "the keys below the ring lie below it";
        EXPECT_GT(belowRight.y(), ring.y());
    }
    EXPECT_LT(belowLeft.x(), belowRight.x());
}

TEST_P(ModelPicture, LeaderLinesStayClearOfTheFooter)
{
    // Orange in the footer would show around the buttons as a stray line.
    EXPECT_FALSE(probe::firstOrange(image, QRect(0, 364, 600, 36)).has_value());
    for (const QRect &button : kButtons)
        EXPECT_FALSE(probe::firstOrange(image, button.adjusted(-4, -4, 4, 4)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Artwork, ModelPicture, testing::Values("background_px10.png", "background_px20.png"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param).substr(0, 15);
                         });

}  // namespace
