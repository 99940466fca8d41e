// Where the model dialog's preview goes inside its frame, in the plain form
// both platforms' dialogs use.
#include "preview_rect.h"

#include <gtest/gtest.h>

namespace {

struct PreviewCase {
    const char *name;
    RECT frame;
    int bitmapWidth, bitmapHeight;
    RECT preview;
};

class PreviewRectTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewRectTest, IsAsTallAsTheFrameCentredWithEachEdgeTruncated)
{
    const PreviewCase &c = GetParam();
    const RECT got = ComputePreviewRect(c.frame, c.bitmapWidth, c.bitmapHeight);
    EXPECT_EQ(got.left, c.preview.left);
    EXPECT_EQ(got.top, c.preview.top);
    EXPECT_EQ(got.right, c.preview.right);
    EXPECT_EQ(got.bottom, c.preview.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PreviewRectTest,
    ::testing::Values(
        // half = 195 / 286 * 108 * 0.5 = 36.818..; centre 171 + 58 = 229; edges 192.18 and 265.81.
        PreviewCase{"TheDialogsFrame", {171, 11, 287, 206}, 108, 286, {192, 11, 265, 206}},
        // 10 + 2.5 -> 12 and 10 - 2.5 -> 7: each edge truncates on its own.
        PreviewCase{"EdgesTruncateSeparately", {5, 0, 15, 10}, 1, 2, {7, 0, 12, 10}},
        // A picture wider than the frame reaches past its left edge.
        PreviewCase{"OddFrameWidth", {0, 0, 7, 100}, 100, 100, {-47, 0, 53, 100}},
        PreviewCase{"NoPicture", {0, 0, 10, 10}, 0, 0, {0, 0, 0, 0}},
        PreviewCase{"NoHeight", {0, 0, 10, 10}, 10, 0, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PreviewCase> &info) { return std::string(info.param.name); });

}  // namespace
