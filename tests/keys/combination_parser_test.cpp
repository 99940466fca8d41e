// Reading combinations back from the program's own texts.
#include "combination_parser.h"
#include "key_data_block.h"
#include "key_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

// Takes the text by value, so the caller's string stays as it was. The cast to unsigned char
// matters because tolower and toupper are undefined for a negative char.
std::string Changed(std::string text, int (*change)(int))
{
    for (char &c : text)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}

// Every text the program shows for a stored code reads back as that code:
// each key of the table alone and with every set of Ctrl, Shift and Alt, and
// the Windows key with them. In any case of letters.
TEST(CombinationParser, EveryTextTheProgramShowsReadsBackAsItsCode)
{
    std::vector<KeyCode> codes;
    // The counter runs through the eight sets of the three low bits, Ctrl 0x01, Shift 0x02 and Alt
    // 0x04.
    for (uint8_t mods = 0; mods < 8; ++mods) {
        // The Windows key is stored as a modifier bit with usage 0, because the parser refuses it
        // together with an ordinary key.
        codes.push_back({static_cast<uint8_t>(mods | KC_WIN), 0});
        // No modifiers and no usage would be the empty code, whose text is empty and would fail
        // the assertion below.
        if (mods != 0) codes.push_back({mods, 0});
        for (const KeyTableEntry &row : KeyTable()) {
            // Rows from 0xE0 up are Shift, Ctrl and Alt, and 0xFF is the Windows key. Their names
            // read back as modifier bits and not as a usage, so they are covered by the two lines
            // above.
            if (row.usage != 0 && row.usage != 0xFF && row.usage < 0xE0) codes.push_back({mods, row.usage});
        }
    }
    int checked = 0;
    for (const KeyCode &code : codes) {
        const std::string text = KeyCodeText(code);
        ASSERT_FALSE(text.empty());
        for (const std::string &variant : {text, Changed(text, ::tolower), Changed(text, ::toupper)}) {
            const CombinationParse parse = ParseCombination(variant);
            // Must stop the test here, since the next lines dereference keyCode.
            ASSERT_TRUE(parse.keyCode) << variant << ": " << parse.error;
            EXPECT_EQ(parse.keyCode->mods, code.mods) << variant;
            EXPECT_EQ(parse.keyCode->usage, code.usage) << variant;
            ++checked;
        }
    }
    // Guards against a filter or table that leaves the loop nearly empty. Of rows 0 to 96, 92 pass
    // the filter, so 8 * 92 + 15 codes in three spellings give 2253 checks, above the bound of
    // 2160.
    EXPECT_GT(checked, 8 * 90 * 3) << "every key of the table took part";
}

struct ParseCase {
    const char *text;
    uint8_t mods;
    uint8_t usage;
};

// Lets GoogleTest name a failing case by its quoted text, not by the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const ParseCase &c)
{
    return os << '"' << c.text << '"';
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheCode)
{
    const CombinationParse parse = ParseCombination(GetParam().text);
    ASSERT_TRUE(parse.keyCode) << parse.error;
    EXPECT_EQ(parse.keyCode->mods, GetParam().mods);
    EXPECT_EQ(parse.keyCode->usage, GetParam().usage);
    EXPECT_TRUE(parse.error.empty());
}

// The order of the parts is free, spaces around them are dropped, and modifier bits add up: Ctrl
// 0x01 and Shift 0x02 give 0x03. A plus can also belong to a name, so "Num ++Ctrl" must split into
// "Num +" and "Ctrl".
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
                         ::testing::Values(ParseCase{"Ctrl+Shift+F5", 0x03, 0x3E},
                                           ParseCase{"shift+ctrl+f5", 0x03, 0x3E}, ParseCase{"F5+Alt", 0x04, 0x3E},
                                           ParseCase{"  Ctrl + Page Down ", 0x01, 0x4E},
                                           ParseCase{"page down", 0x00, 0x4E}, ParseCase{"B", 0x00, 0x05},
                                           ParseCase{"Num +", 0x00, 0x57}, ParseCase{"Ctrl+Num +", 0x01, 0x57},
                                           ParseCase{"Num ++Ctrl", 0x01, 0x57}, ParseCase{"Num -", 0x00, 0x56},
                                           ParseCase{"Alt+Ctrl", 0x05, 0x00}, ParseCase{"Windows key", 0x08, 0x00},
                                           ParseCase{"Shift+windows KEY", 0x0A, 0x00}, ParseCase{"Esc", 0x00, 0x29}));

struct ErrorCase {
    const char *text;
    const char *says;  // a part of the message
};

std::ostream &operator<<(std::ostream &os, const ErrorCase &c)
{
    return os << '"' << c.text << '"';
}

class ParseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, IsRefusedWithTheReason)
{
    const CombinationParse parse = ParseCombination(GetParam().text);
    EXPECT_FALSE(parse.keyCode);
    EXPECT_NE(parse.error.find(GetParam().says), std::string::npos) << parse.error;
}

// In "Ctrl++F5" the part between the two pluses is empty, and no key name ends in the first plus.
// "PageDown" is refused because the space is part of the name, but the message offers the nearest
// one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseErrorTest,
    ::testing::Values(ErrorCase{"", "no key given"}, ErrorCase{"   ", "no key given"},
                      ErrorCase{"Ctrl+", "nothing after the last"}, ErrorCase{"+F5", "no key name before it"},
                      ErrorCase{"Ctrl++F5", "no key name before it"}, ErrorCase{"Ctrl+Ctrl+F5", "Ctrl is given twice"},
                      ErrorCase{"F5+F6", "two keys, F5 and F6"},
                      ErrorCase{"Windows key+A", "cannot be combined with A"},
                      ErrorCase{"Windows key+Windows key", "given twice"},
                      ErrorCase{"Ctrl+PageDown", "unknown key name \"PageDown\" (closest: Page Down"},
                      ErrorCase{"Escape", "unknown key name \"Escape\""}, ErrorCase{"Ctrl+Shift+F13", "closest: F1"}));

// The second argument limits how many names come back. The last text resembles no key, so the list
// must be empty and not hold the least bad match.
TEST(CombinationParser, ClosestNamesComeNearestFirstAndOnlyWhenClose)
{
    EXPECT_EQ(ClosestKeyNames("Pgae Up", 1), std::vector<std::string>{"Page Up"});
    EXPECT_EQ(ClosestKeyNames("ctl", 1), std::vector<std::string>{"Ctrl"});
    EXPECT_TRUE(ClosestKeyNames("xqzjvwkpl").empty());
}

}  // namespace
