// The Win32 window's layout on screens of 96, 144 and 192 DPI: every slot, the
// client area and the fonts' cell heights scaled from the design's pixels, the
// picture set each density draws with, and clicks on the scaled window landing
// in the slot drawn under them.
#include "dpi_layout.h"
#include "key_slots.h"
#include "res/slot_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

namespace {

struct DpiCase {
    int dpi;
    RECT client;  // the design's 600 x 400
    RECT firstKeyBox;  // slot 0, {375, 160, 557, 191} in the design
    RECT saveButton;  // {407, 368, 558, 396} in the design
    int labelCell;  // 18 in the design
    int messageCell;  // 30 in the design
    int pictureScale;
};

const DpiCase kCases[] = {
    {96, {0, 0, 600, 400}, {375, 160, 557, 191}, {407, 368, 558, 396}, 18, 30, 1},
    {144, {0, 0, 900, 600}, {563, 240, 836, 287}, {611, 552, 837, 594}, 27, 45, 2},
    {192, {0, 0, 1200, 800}, {750, 320, 1114, 382}, {814, 736, 1116, 792}, 36, 60, 2},
};

void PrintTo(const DpiCase &c, std::ostream *os)
{
    *os << c.dpi << " DPI";
}

std::string Name(const testing::TestParamInfo<DpiCase> &info)
{
    return "dpi" + std::to_string(info.param.dpi);
}

bool SameRect(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT &r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

class DpiLayout : public testing::TestWithParam<DpiCase> {};

TEST_P(DpiLayout, ScalesTheDesignsPixels)
{
    const DpiCase &c = GetParam();
    const RECT client = ScaleRectFromDesign(RECT{0, 0, 600, 400}, c.dpi);
    EXPECT_TRUE(SameRect(client, c.client)) << Show(client);
    const RECT box = ScaleRectFromDesign(kSlotAreas[0], c.dpi);
    EXPECT_TRUE(SameRect(box, c.firstKeyBox)) << Show(box);
    const RECT save = ScaleRectFromDesign(kSlotAreas[SLOT_SAVE], c.dpi);
    EXPECT_TRUE(SameRect(save, c.saveButton)) << Show(save);
    EXPECT_EQ(ScaleFromDesign(18, c.dpi), c.labelCell);
    EXPECT_EQ(ScaleFromDesign(30, c.dpi), c.messageCell);
    EXPECT_EQ(PictureScaleForDpi(c.dpi), c.pictureScale);
}

TEST_P(DpiLayout, EverySlotKeepsItsShapeAndPlace)
{
    const int dpi = GetParam().dpi;
    for (int i = 0; i < kSlotCount; ++i) {
        const RECT design = kSlotAreas[i];
        const RECT scaled = ScaleRectFromDesign(design, dpi);
        // Within a pixel of the exact scale, on every edge.
        const double f = dpi / 96.0;
        for (auto [edge, exact] :
             {std::pair{scaled.left, design.left * f}, std::pair{scaled.top, design.top * f},
              std::pair{scaled.right, design.right * f}, std::pair{scaled.bottom, design.bottom * f}})
            EXPECT_LE(std::abs(edge - exact), 0.5) << "slot " << i << " " << Show(scaled);
    }
}

TEST_P(DpiLayout, AClickOnAScaledSlotHitsThatSlot)
{
    const int dpi = GetParam().dpi;
    for (int i = 0; i < kSlotCount; ++i) {
        const RECT r = ScaleRectFromDesign(kSlotAreas[i], dpi);
        // The corners and the middle of what is drawn for the slot, and the first
        // pixels outside it.
        const POINT inside[] = {{r.left, r.top},
                                {r.right - 1, r.top},
                                {r.left, r.bottom - 1},
                                {r.right - 1, r.bottom - 1},
                                {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        for (POINT p : inside)
            EXPECT_EQ(HitTestSlot(DesignPointFromScreen(p, dpi)), i)
                << "slot " << i << " at " << p.x << "," << p.y << " (" << dpi << " DPI)";
        const POINT outside[] = {{r.left - 1, r.top}, {r.right, r.bottom - 1}, {r.left, r.top - 1}, {r.left, r.bottom}};
        for (POINT p : outside)
            EXPECT_NE(HitTestSlot(DesignPointFromScreen(p, dpi)), i)
                << "slot " << i << " at " << p.x << "," << p.y << " (" << dpi << " DPI)";
    }
}

INSTANTIATE_TEST_SUITE_P(Win32, DpiLayout, testing::ValuesIn(kCases), Name);

TEST(DpiLayoutEdges, PositionsLeftOfTheWindowStayOutside)
{
    // The captured mouse reports positions left of and above the window: they
    // must not round onto the first column or row.
    const POINT p = DesignPointFromScreen(POINT{-1, -1}, 192);
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, -1);
    // An unknown density (0) is taken as the design's.
    EXPECT_EQ(ScaleFromDesign(600, 0), 600);
    EXPECT_EQ(PictureScaleForDpi(0), 1);
    EXPECT_EQ(PictureScaleForDpi(120), 2);
}

}  // namespace
