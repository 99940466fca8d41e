// Checks the high-density set of the committed pictures (name@2x.png) against the
// ordinary one: each is drawn from the same code at twice the pixels, so it is
// exactly twice the size, and brought down to the ordinary size it looks like the
// ordinary picture (only finer: anti-aliased edges and hinted text differ a little).
#include "image_probe.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

QImage loadPicture(const QString &file)
{
    const QString dir = qEnvironmentVariableIsEmpty("VELORIN_ART_IMAGES") ? QString(VELORIN_IMAGES_DIR)
                                                                          : qEnvironmentVariable("VELORIN_ART_IMAGES");
    return QImage(QDir(dir).filePath(file));
}

struct ScaledPicture {
    std::string stem;  // "keybox", "de/button_save"
    bool keyed;  // drawn with magenta keyed out
};

// The pictures every high-density set holds; a folder's further pictures (each
// language's buttons) are found beside them.
const char *const kExpected[] = {"background_px10",
                                 "background_px20",
                                 "keybox",
                                 "keybox_selected",
                                 "button_defaults",
                                 "button_defaults_pressed",
                                 "button_load",
                                 "button_load_pressed",
                                 "button_save",
                                 "button_save_pressed",
                                 "front_px10",
                                 "front_px20",
                                 "linen"};

bool IsOpaque(const std::string &stem)
{
    return stem.rfind("background_", 0) == 0 || stem == "linen";
}

std::vector<ScaledPicture> ScaledPictures()
{
    std::vector<ScaledPicture> pictures;
    for (const char *stem : kExpected)
        pictures.push_back({stem, !IsOpaque(stem)});
    const QString root = qEnvironmentVariableIsEmpty("VELORIN_ART_IMAGES") ? QString(VELORIN_IMAGES_DIR)
                                                                           : qEnvironmentVariable("VELORIN_ART_IMAGES");
    QDirIterator it(root, {"*@2x.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        const std::string stem = relative.chopped(int(std::strlen("@2x.png"))).toStdString();
        if (std::find(std::begin(kExpected), std::end(kExpected), stem) == std::end(kExpected))
            pictures.push_back({stem, !IsOpaque(stem)});
    }
    return pictures;
}

void PrintTo(const ScaledPicture &pic, std::ostream *os)
{
    *os << pic.stem;
}

// The four pixels of the 2x picture over pixel (x, y) of the 1x one.
struct Block {
    QRgb p[4];
    int magenta() const
    {
        int n = 0;
        for (QRgb c : p)
            n += probe::isMagenta(c);
        return n;
    }
    int mean(int (*channel)(QRgb)) const
    {
        return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
    }
};

Block blockAt(const QImage &twice, int x, int y)
{
    return {{twice.pixel(2 * x, 2 * y), twice.pixel(2 * x + 1, 2 * y), twice.pixel(2 * x, 2 * y + 1),
             twice.pixel(2 * x + 1, 2 * y + 1)}};
}

struct Comparison {
    double meanDifference = 0;  // per channel, over the pixels both show solid
    double farOffShare = 0;  // share of those pixels off by more than kFarOff in a channel
    double keyMismatchShare = 0;  // share of pixels keyed in one and solid in the other
};
constexpr int kFarOff = 48;
int (*const kChannels[])(QRgb) = {qRed, qGreen, qBlue};

Comparison compare(const QImage &once, const QImage &twice)
{
    Comparison c;
    long long sum = 0;
    long long solid = 0;
    long long farOff = 0;
    long long mismatched = 0;
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
            const QRgb a = once.pixel(x, y);
            const Block b = blockAt(twice, x, y);
            const int magenta = b.magenta();
            // An edge pixel may be keyed in one and partly covered in the other.
            if (magenta == 4 && probe::isMagenta(a)) continue;
            if (magenta == 4 || (magenta == 0 && probe::isMagenta(a))) {
                ++mismatched;
                continue;
            }
            if (magenta != 0 || probe::isMagenta(a)) continue;
            int worst = 0;
            for (int (*channel)(QRgb) : kChannels) {
                const int d = std::abs(channel(a) - b.mean(channel));
                sum += d;
                worst = std::max(worst, d);
            }
            ++solid;
            farOff += worst > kFarOff;
        }
    }
    const double pixels = static_cast<double>(once.width()) * once.height();
    c.meanDifference = solid ? sum / (3.0 * solid) : 255;
    c.farOffShare = solid ? farOff / static_cast<double>(solid) : 1;
    c.keyMismatchShare = mismatched / pixels;
    return c;
}

class EveryScaledPicture : public testing::TestWithParam<ScaledPicture> {};

TEST_P(EveryScaledPicture, IsTwiceTheSizeAndLooksLikeTheOrdinaryOneBroughtDown)
{
    const ScaledPicture &pic = GetParam();
    const QString stem = QString::fromStdString(pic.stem);
    const QImage once = loadPicture(stem + ".png");
    const QImage twice = loadPicture(stem + "@2x.png");
    ASSERT_FALSE(once.isNull()) << pic.stem << ".png is missing";
    ASSERT_FALSE(twice.isNull()) << pic.stem << "@2x.png is missing";
    ASSERT_EQ(twice.size(), once.size() * 2);
    EXPECT_EQ(twice.format(), QImage::Format_RGB32) << "not a 24-bit colour picture";

    const Comparison c = compare(once, twice);
    EXPECT_LT(c.meanDifference, 4.0);
    EXPECT_LT(c.farOffShare, 0.02);
    EXPECT_LT(c.keyMismatchShare, 0.01);

    if (pic.keyed) {
        // The corners are see-through at both scales, and no pink edge is left.
        const QRect r = twice.rect();
        for (QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_TRUE(probe::isMagenta(twice.pixel(corner)));
        EXPECT_TRUE(probe::pinkFringe(twice).empty());
    } else {
        EXPECT_EQ(probe::countMagenta(twice, twice.rect()), 0);
    }
}

TEST(ScaledPictureComparison, TellsAMisdrawnPictureApart)
{
    // What the measure must see: the high-density picture drawn a design pixel off,
    // or another picture of the same size in its place.
    const QImage once = loadPicture("background_px10.png");
    const QImage twice = loadPicture("background_px10@2x.png");
    ASSERT_FALSE(once.isNull() || twice.isNull());
    const QImage shifted = twice.copy(twice.rect().translated(2, 2));
    const Comparison off = compare(once, shifted);
    EXPECT_TRUE(off.meanDifference >= 4.0 || off.farOffShare >= 0.02) << off.meanDifference << " " << off.farOffShare;
    const Comparison other = compare(loadPicture("button_load.png"), loadPicture("button_save@2x.png"));
    EXPECT_TRUE(other.meanDifference >= 4.0 || other.farOffShare >= 0.02)
        << other.meanDifference << " " << other.farOffShare;
    const Comparison model = compare(loadPicture("front_px10.png"), loadPicture("front_px20@2x.png"));
    EXPECT_TRUE(model.meanDifference >= 4.0 || model.farOffShare >= 0.02 || model.keyMismatchShare >= 0.01)
        << model.meanDifference << " " << model.farOffShare << " " << model.keyMismatchShare;
}

std::string stemName(const testing::TestParamInfo<ScaledPicture> &info)
{
    std::string name = info.param.stem;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryScaledPicture, testing::ValuesIn(ScaledPictures()), stemName);

}  // namespace
