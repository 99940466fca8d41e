// Checks the high-density set of the committed pictures (name@2x.png) against the
// ordinary one: each is drawn from the same code at twice the pixels, so it is
// exactly twice the size, and brought down to the ordinary size it looks like the
// ordinary picture (only finer: anti-aliased edges and hinted text differ a little;
// a button's caption is compared after a small blur, see captionArea).
#include "image_probe.h"
#include "slot_bitmaps.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// A button's caption is hinted and anti-aliased anew at each size, so its strokes
// fall on other pixels at 2x: within the caption area both pictures are compared
// after a 3x3 box blur at the ordinary size, which evens out where a stroke's edge
// falls within a pixel but not a caption a design pixel off or another caption.
bool IsButton(const std::string &stem)
{
    const std::string name = stem.substr(stem.rfind('/') + 1);
    return name.rfind("button_", 0) == 0;
}

QRect captionArea(const QImage &once, const std::string &stem)
{
    if (!IsButton(stem)) return {};
    // Clear of the rounded, keyed-out corners and the rim, where no caption is drawn.
    return once.rect().adjusted(art::kButtonCaptionMargin, 3, -art::kButtonCaptionMargin, -3);
}

// Pixel (x, y) of the ordinary picture, and the mean of the four 2x pixels over it,
// averaged over the 3x3 neighbourhood.
int blurredOnce(const QImage &once, int x, int y, int (*channel)(QRgb))
{
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum += channel(once.pixel(x + dx, y + dy));
    return (sum + 4) / 9;
}

int blurredTwice(const QImage &twice, int x, int y, int (*channel)(QRgb))
{
    int sum = 0;
    for (int dy = -2; dy <= 3; ++dy)
        for (int dx = -2; dx <= 3; ++dx)
            sum += channel(twice.pixel(2 * x + dx, 2 * y + dy));
    return (sum + 18) / 36;
}

struct Comparison {
    double meanDifference = 0;  // per channel, over the pixels both show solid outside the caption
    double farOffShare = 0;  // share of those pixels off by more than kFarOff in a channel
    double keyMismatchShare = 0;  // share of pixels keyed in one and solid in the other
    double captionMeanDifference = 0;  // the same within the caption area, blurred
    double captionFarOffShare = 0;
    // Measured on the committed buttons: a caption hinted anew at 2x differs by up to
    // 4.8 after the blur (the 1x strokes of Chinese and Japanese snap to whole pixels and
    // come out brighter), one drawn a design pixel off or another caption by 6.7 and more.
    static constexpr double kCaptionMeanLimit = 5.7;
};
constexpr int kFarOff = 48;
int (*const kChannels[])(QRgb) = {qRed, qGreen, qBlue};

Comparison compare(const QImage &once, const QImage &twice, const QRect &caption = {})
{
    Comparison c;
    long long sum[2] = {}, solid[2] = {}, farOff[2] = {};  // outside, within the caption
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
            const int blurred = caption.contains(x, y) ? 1 : 0;
            int worst = 0;
            for (int (*channel)(QRgb) : kChannels) {
                const int d = blurred ? std::abs(blurredOnce(once, x, y, channel) - blurredTwice(twice, x, y, channel))
                                      : std::abs(channel(a) - b.mean(channel));
                sum[blurred] += d;
                worst = std::max(worst, d);
            }
            ++solid[blurred];
            farOff[blurred] += worst > kFarOff;
        }
    }
    const double pixels = static_cast<double>(once.width()) * once.height();
    c.meanDifference = solid[0] ? sum[0] / (3.0 * solid[0]) : 255;
    c.farOffShare = solid[0] ? farOff[0] / static_cast<double>(solid[0]) : 1;
    const bool hasCaption = !caption.isEmpty();
    c.captionMeanDifference = !hasCaption ? 0 : solid[1] ? sum[1] / (3.0 * solid[1]) : 255;
    c.captionFarOffShare = !hasCaption ? 0 : solid[1] ? farOff[1] / static_cast<double>(solid[1]) : 1;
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

    const Comparison c = compare(once, twice, captionArea(once, pic.stem));
    EXPECT_LT(c.meanDifference, 4.0);
    EXPECT_LT(c.farOffShare, 0.02);
    EXPECT_LT(c.keyMismatchShare, 0.01);
    EXPECT_LT(c.captionMeanDifference, Comparison::kCaptionMeanLimit);
    EXPECT_LT(c.captionFarOffShare, 0.02);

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

// A language's button must be told apart from its own picture drawn a design pixel
// off either way, and from another language's caption on the same button.
struct MisdrawnButton {
    const char *once;  // the ordinary picture
    const char *twice;  // the 2x picture put in its place
    QPoint offset;  // in 2x pixels
};

void PrintTo(const MisdrawnButton &m, std::ostream *os)
{
    *os << m.once << " against " << m.twice << " moved by " << m.offset.x() << "," << m.offset.y();
}

class LanguageButtonComparison : public testing::TestWithParam<MisdrawnButton> {};

TEST_P(LanguageButtonComparison, TellsAMisdrawnButtonApart)
{
    const MisdrawnButton &m = GetParam();
    const QImage once = loadPicture(m.once);
    const QImage twice = loadPicture(m.twice);
    ASSERT_FALSE(once.isNull() || twice.isNull());
    ASSERT_EQ(twice.size(), once.size() * 2);
    const QImage drawn = twice.copy(twice.rect().translated(m.offset));
    const Comparison c = compare(once, drawn, captionArea(once, "button_"));
    // The caption itself must give it away, not only the button's edges.
    EXPECT_TRUE(c.captionMeanDifference >= Comparison::kCaptionMeanLimit || c.captionFarOffShare >= 0.02)
        << c.captionMeanDifference << " " << c.captionFarOffShare;
}

INSTANTIATE_TEST_SUITE_P(
    Artwork, LanguageButtonComparison,
    testing::Values(MisdrawnButton{"de/button_save.png", "de/button_save@2x.png", {2, 0}},
                    MisdrawnButton{"de/button_save.png", "de/button_save@2x.png", {0, 2}},
                    MisdrawnButton{"ja/button_load.png", "ja/button_load@2x.png", {2, 0}},
                    MisdrawnButton{"ja/button_load.png", "ja/button_load@2x.png", {0, 2}},
                    MisdrawnButton{"zh_CN/button_save.png", "zh_CN/button_save@2x.png", {-2, 0}},
                    MisdrawnButton{"pl/button_defaults.png", "pl/button_defaults@2x.png", {0, -2}},
                    MisdrawnButton{"de/button_save.png", "fr/button_save@2x.png", {0, 0}},
                    MisdrawnButton{"ja/button_load.png", "zh_CN/button_load@2x.png", {0, 0}},
                    MisdrawnButton{"es/button_defaults.png", "pt_BR/button_defaults@2x.png", {0, 0}},
                    MisdrawnButton{"de/button_load.png", "button_load@2x.png", {0, 0}}),
    [](const testing::TestParamInfo<MisdrawnButton> &info) {
        std::string name = std::string(info.param.once) + "_as_" + info.param.twice;
        name += "_moved_" + std::to_string(info.param.offset.x()) + "_" + std::to_string(info.param.offset.y());
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

std::string stemName(const testing::TestParamInfo<ScaledPicture> &info)
{
    std::string name = info.param.stem;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryScaledPicture, testing::ValuesIn(ScaledPictures()), stemName);

}  // namespace
