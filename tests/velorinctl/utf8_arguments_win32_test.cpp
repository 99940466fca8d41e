// The command line of velorinctl.exe as the tool reads it: each UTF-16
// argument as UTF-8, every one in its place, empty ones kept.
#include "utf8_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Both lists point into string literals, which live as long as the program, so nothing here owns
// or frees text. The two must be equally long: the comparison is of whole vectors, so a dropped
// empty argument fails by size alone.
struct ArgumentCase {
    const char *name;
    std::vector<const wchar_t *> wide;
    std::vector<std::u8string_view> utf8;
};

class Utf8ArgumentsTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(Utf8ArgumentsTest, EachArgumentAsUtf8InItsPlace)
{
    const ArgumentCase &c = GetParam();
    // The u8 literals hold char8_t and the result holds char, so the bytes are copied over one by
    // one through the iterators. No conversion happens here that could hide a wrong byte.
    std::vector<std::string> expected;
    for (std::u8string_view text : c.utf8)
        expected.emplace_back(text.begin(), text.end());
    // The array has no null pointer after its last element, unlike the argv of a real program, so
    // the count is the one bound on reading it.
    EXPECT_EQ(velorinctl::Utf8Arguments(static_cast<int>(c.wide.size()), c.wide.data()), expected);
}

// U+1F3A4 is D83C DFA4 in UTF-16 and F0 9F 8E A4 in UTF-8. In the lone surrogate's literal the hex
// escape ends before z, which is no hex digit, so the unit is D800 and the z after it must survive
// the replacement.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Utf8ArgumentsTest,
    ::testing::Values(ArgumentCase{"Ascii",
                                   {L"velorinctl.exe", L"export", L"profile.json"},
                                   {u8"velorinctl.exe", u8"export", u8"profile.json"}},
                      ArgumentCase{"CyrillicFolder",
                                   {L"velorinctl.exe", L"import", L"C:\\Users\\Дмитрий\\профиль.json"},
                                   {u8"velorinctl.exe", u8"import", u8"C:\\Users\\Дмитрий\\профиль.json"}},
                      ArgumentCase{"Cjk", {L"velorinctl.exe", L"档案.json"}, {u8"velorinctl.exe", u8"档案.json"}},
                      // A surrogate pair in UTF-16, four bytes in UTF-8.
                      ArgumentCase{"OutsideTheBasicPlane",
                                   {L"velorinctl.exe", L"talk-\U0001F3A4.json"},
                                   {u8"velorinctl.exe", u8"talk-\U0001F3A4.json"}},
                      ArgumentCase{"AccentedLatin",
                                   {L"C:\\Programme\\velorinctl.exe", L"Vorträge.json"},
                                   {u8"C:\\Programme\\velorinctl.exe", u8"Vorträge.json"}},
                      ArgumentCase{"EmptyArgumentKeepsItsPlace",
                                   {L"velorinctl.exe", L"import", L"", L"--dry-run"},
                                   {u8"velorinctl.exe", u8"import", u8"", u8"--dry-run"}},
                      // A lone surrogate (possible in a file name) has no UTF-8 spelling.
                      ArgumentCase{
                          "LoneSurrogate", {L"velorinctl.exe", L"a\xD800z"}, {u8"velorinctl.exe", u8"a\uFFFDz"}},
                      ArgumentCase{"ProgramNameAlone", {L"velorinctl.exe"}, {u8"velorinctl.exe"}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
