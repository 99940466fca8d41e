// The device path form "<dev root>/<node>[<HID device>]": built, split, and
// never a prefix of another device's path.
#include "hidraw_path.h"

#include <gtest/gtest.h>

namespace {

using dovrane::hidraw::ComposeDevicePath;
using dovrane::hidraw::ParseDevicePath;

// Two tables drive the tests of ComposeDevicePath and ParseDevicePath, one for each direction,
// with refused input listed next to accepted input. Both functions return an optional, so each
// parameterized test first settles whether there is a result and only then looks inside it. The
// last test joins the two: it composes paths for devices with closely related numbers, parses them
// back, and compares the paths pairwise.
struct ComposeCase {
    const char *devRoot;
    const char *node;
    const char *hidName;
    const char *path;  // nullptr: no path can be built
};

class Compose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, BuildsThePath)
{
    const ComposeCase &c = GetParam();
    const auto path = ComposeDevicePath(c.devRoot, c.node, c.hidName);
    // Has to be an ASSERT: if a row expects a path and none is built, the test stops here instead
    // of dereferencing an empty optional below.
    ASSERT_EQ(path.has_value(), c.path != nullptr);
    if (c.path != nullptr) {
        EXPECT_EQ(*path, c.path);
    }
}

// A trailing slash on the root is not doubled: "/dev/" with "hidraw10" gives "/dev/hidraw10[...]",
// and "/" gives "/hidraw0[...]". A node needs "hidraw" followed by digits and nothing else, so
// "hidraw" and "hidraw1x" are refused. Brackets or slashes in the wrong part are refused too,
// since the result could not be split unambiguously.
INSTANTIATE_TEST_SUITE_P(
    Cases, Compose,
    ::testing::Values(ComposeCase{"/dev", "hidraw3", "0003:0EF5:3013.0007", "/dev/hidraw3[0003:0EF5:3013.0007]"},
                      ComposeCase{"/dev/", "hidraw10", "0003:0EF5:3014.0010", "/dev/hidraw10[0003:0EF5:3014.0010]"},
                      ComposeCase{"/", "hidraw0", "0005:046D:B01A.0001", "/hidraw0[0005:046D:B01A.0001]"},
                      ComposeCase{"/dev", "hiddev0", "0003:0EF5:3013.0007", nullptr},
                      ComposeCase{"/dev", "hidraw", "0003:0EF5:3013.0007", nullptr},
                      ComposeCase{"/dev", "hidraw1x", "0003:0EF5:3013.0007", nullptr},
                      ComposeCase{"/dev", "hidraw3", "", nullptr}, ComposeCase{"/dev", "hidraw3", "a]b", nullptr},
                      ComposeCase{"/dev", "hidraw3", "a/b", nullptr},
                      ComposeCase{"/tmp/[x]", "hidraw3", "0003:0EF5:3013.0007", nullptr}));

struct ParseCase {
    const char *path;
    // When false, the three fields below are placeholders that the test does not compare.
    bool parses;
    const char *nodePath;
    const char *node;
    const char *hidName;
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, SplitsThePath)
{
    const ParseCase &c = GetParam();
    const auto parts = ParseDevicePath(c.path);
    ASSERT_EQ(parts.has_value(), c.parses);
    if (!c.parses) return;
    EXPECT_EQ(parts->nodePath, c.nodePath);
    EXPECT_EQ(parts->node, c.node);
    EXPECT_EQ(parts->hidName, c.hidName);
}

// The closing bracket must be the last character, and a second opening bracket, as in "[a[b]", is
// refused. The node needs a directory in front of it, so "hidraw3[...]" alone does not parse. The
// text inside the brackets need not look like a HID name: "x" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parse,
    ::testing::Values(
        ParseCase{"/dev/hidraw3[0003:0EF5:3013.0007]", true, "/dev/hidraw3", "hidraw3", "0003:0EF5:3013.0007"},
        ParseCase{"/tmp/t/dev/hidraw12[x]", true, "/tmp/t/dev/hidraw12", "hidraw12", "x"},
        ParseCase{"/dev/hidraw3", false, "", "", ""}, ParseCase{"/dev/hidraw3[]", false, "", "", ""},
        ParseCase{"/dev/hidraw3[0003:0EF5:3013.0007", false, "", "", ""},
        ParseCase{"/dev/hidraw3[0003:0EF5:3013.0007]x", false, "", "", ""},
        ParseCase{"/dev/hidraw3[a[b]", false, "", "", ""}, ParseCase{"hidraw3[0003:0EF5:3013.0007]", false, "", "", ""},
        ParseCase{"/dev/mouse0[0003:0EF5:3013.0007]", false, "", "", ""},
        ParseCase{"\\\\?\\hid#vid_0ef5&pid_3013&mi_01#7&1", false, "", "", ""}, ParseCase{"", false, "", "", ""}));

TEST(DevicePathForm, RoundTripsAndNoPathPrefixesAnother)
{
    // Node numbers and instance counters that are prefixes of one another.
    const std::vector<std::pair<const char *, const char *>> devices = {{"hidraw1", "0003:0EF5:3013.1000"},
                                                                        {"hidraw1", "0003:0EF5:3013.10000"},
                                                                        {"hidraw10", "0003:0EF5:3013.1000"},
                                                                        {"hidraw1", "0003:0EF5:3013.100"},
                                                                        {"hidraw11", "0003:0EF5:3013.1000"}};
    std::vector<std::string> paths;
    for (const auto &[node, hidName] : devices) {
        const auto path = ComposeDevicePath("/dev", node, hidName);
        ASSERT_TRUE(path.has_value());
        const auto parts = ParseDevicePath(*path);
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->node, node);
        EXPECT_EQ(parts->hidName, hidName);
        paths.push_back(*path);
    }
    for (std::size_t a = 0; a < paths.size(); ++a) {
        for (std::size_t b = 0; b < paths.size(); ++b) {
            if (a != b) {
                // rfind with position 0 can match only at the start, so a result of 0 means
                // paths[a] begins paths[b]. The closing bracket prevents this: "...3013.100]" has
                // ']' where "...3013.1000]" has '0'. Both orders of a pair are visited because
                // being a prefix works one way.
                EXPECT_NE(paths[b].rfind(paths[a], 0), 0u) << paths[a] << " prefixes " << paths[b];
            }
        }
    }
}

}  // namespace
