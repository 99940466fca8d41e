// Requests fitted to a device's output report length: padded with zeros when
// the device's is longer, refused when it is shorter (a cut request would be
// another request).
#include "report_length.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using dovrane::windows::FitOutputReport;
using Bytes = std::vector<uint8_t>;

struct FitCase {
    const char *name;
    std::size_t deviceLength;
    std::optional<Bytes> fitted;
};

std::ostream &operator<<(std::ostream &os, const FitCase &c)
{
    return os << c.name;
}

class FitOutput : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitOutput, PadsWithZerosOrRefuses)
{
    const Bytes request{0x00, 0x1B, 0x01, 0x7F};
    EXPECT_EQ(FitOutputReport(request.data(), request.size(), GetParam().deviceLength), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FitOutput,
                         ::testing::Values(FitCase{"SameLength", 4, Bytes{0x00, 0x1B, 0x01, 0x7F}},
                                           FitCase{"LongerDevice", 7, Bytes{0x00, 0x1B, 0x01, 0x7F, 0x00, 0x00, 0x00}},
                                           FitCase{"ShorterDevice", 3, std::nullopt},
                                           FitCase{"NoOutputReport", 0, std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
