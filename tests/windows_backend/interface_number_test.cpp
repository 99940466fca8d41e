// The interface number read from a Windows device path. Pure text work, so it
// runs natively too, where long is 64 bits and a careless cast would wrap.
#include "interface_number.h"

#include <gtest/gtest.h>

namespace {

using dovrane::windows::InterfaceNumberFromPath;

// One path and the number expected from it; what is printed on failure to tell which row broke.
struct PathCase {
    const char *what;
    const char *path;
    int expected;
};

// Two results must stay apart: -1 means no usable number, while a marker with no digits after it
// still counts and reads 0. Digits are hex, so mi_0a gives 10. In the too-large row, 0x100000001
// cut to 32 bits would be 1, a believable interface number, so the row expects -1 to catch that.
constexpr PathCase kCases[] = {
    {"the remote's key data interface",
     R"(\\?\hid#vid_0ef5&pid_3013&mi_01#7&2a1b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})", 1},
    {"its keystroke interface", R"(\\?\hid#vid_0ef5&pid_3013&mi_00#7&1f&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
     0},
    {"upper-case marker as some drivers write it", R"(\\?\HID#VID_0EF5&PID_3014&MI_01#8&AB&0&0000#{guid})", 1},
    {"the number is hex", R"(\\?\hid#vid_1234&pid_5678&mi_0a#x)", 10},
    {"upper-case hex digits", R"(\\?\hid#vid_1234&pid_5678&MI_0B#x)", 11},
    {"only the first marker counts", R"(\\?\hid#vid_1234&pid_5678&mi_00#a&mi_01#x)", 0},
    {"no marker: a device that is no composite", R"(\\?\hid#vid_046d&pid_c077#7&3a&0&0000#{guid})", -1},
    {"marker without its ampersand", R"(\\?\hid#vid_1234&pid_5678mi_01#x)", -1},
    {"marker without digits reads 0", R"(\\?\hid#vid_1234&pid_5678&mi_#x)", 0},
    {"marker at the very end reads 0", R"(\\?\hid#vid_1234&pid_5678&mi_)", 0},
    {"a number too large for an interface", R"(\\?\hid#vid_1234&pid_5678&mi_100000001#x)", -1},
    {"empty path", "", -1},
};

class InterfaceNumber : public ::testing::TestWithParam<PathCase> {};

TEST_P(InterfaceNumber, ComesFromTheFirstMarker)
{
    EXPECT_EQ(InterfaceNumberFromPath(GetParam().path), GetParam().expected) << GetParam().what;
}

// No name generator is given, so the tests are numbered by row and inserting a row renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(DevicePaths, InterfaceNumber, ::testing::ValuesIn(kCases));

TEST(InterfaceNumberOfLongPath, IsReadWhateverThePathsLength)
{
    // 32 characters, 400 of filler and 7 more make 439, past the 260 of MAX_PATH; the marker sits
    // before the filler.
    const std::string longPath = R"(\\?\hid#vid_0ef5&pid_3013&mi_01#)" + std::string(400, 'a') + "#{guid}";
    EXPECT_EQ(InterfaceNumberFromPath(longPath), 1);
}

}  // namespace
