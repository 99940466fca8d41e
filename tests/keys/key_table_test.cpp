/*
 * Pins the key table row by row and then the two lookups that search it. A row ties a Windows
 * virtual-key code to a HID usage and a name, and the tests address rows by fixed number, so
 * inserting or moving a row fails them. The runs and the named rows together cover rows 0 to 96
 * without a gap. The last two rows are special: they share usage 0xFF and one name, so the
 * uniqueness and round-trip checks on usages stop before them.
 */
#include "key_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Takes an int because the lookups return row numbers as int. It does no range check of its own,
// so callers pass only rows that exist.
const KeyTableEntry &Row(int row)
{
    return KeyTable()[static_cast<size_t>(row)];
}

TEST(KeyTable, DataInvariants)
{
    // Inserting into a set reports false for a value already present, which is how a duplicate is
    // found.
    std::set<uint16_t> vks;
    std::set<uint8_t> usages;
    for (int row = 0; row < kKeyTableRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(vks.insert(Row(row).vk).second) << "duplicate vk";
        // Usage 0 stands for no key in a stored code, so a row carrying it could not be told from
        // an empty one.
        EXPECT_NE(Row(row).usage, 0x00);
        ASSERT_NE(Row(row).name, nullptr);
        EXPECT_GT(std::strlen(Row(row).name), 0u);
        // Only rows 0 to 94 need a usage of their own; the two Windows rows after them share 0xFF,
        // which no earlier row may use.
        if (row < 95) {
            EXPECT_TRUE(usages.insert(Row(row).usage).second) << "duplicate usage";
            EXPECT_NE(Row(row).usage, 0xFF);
        }
    }
    EXPECT_EQ(Row(95).usage, 0xFF);
    EXPECT_EQ(Row(96).usage, 0xFF);
    // One and the same text, not just equal texts.
    EXPECT_EQ(Row(95).name, Row(96).name);
    EXPECT_STREQ(Row(95).name, "Windows key");
}

// Runs of keys whose codes rise together: checks each row against the rule that
// gives its vk and usage, so a typo in one row shows.
struct KeyRun {
    const char *what;
    int firstRow;
    int count;
    uint16_t firstVk;
    uint8_t firstUsage;
    // Gets the offset from firstRow, counted from 0, and returns the name expected there.
    std::string (*name)(int i);
};

// Valid for 0 to 25, giving A to Z.
std::string Letter(int i)
{
    return std::string(1, static_cast<char>('A' + i));
}
std::string Function(int i)
{
    return "F" + std::to_string(i + 1);
}
std::string Keypad(int i)
{
    return "Num " + std::to_string(i + 1);
}
std::string Digit(int i)
{
    return std::to_string(i + 1);
}

TEST(KeyTable, RunsFollowTheHidUsageTables)
{
    // The zeros are not in the runs because the two code sets place them differently: virtual key
    // 0x30 comes before 0x31, but usage 0x27 comes after the 0x26 of key 9. The keypad has the
    // same break at Num 0.
    const KeyRun runs[] = {
        {"digits 1..9", 1, 9, 0x31, 0x1E, Digit},
        {"letters", 10, 26, 0x41, 0x04, Letter},
        {"F1..F12", 67, 12, 0x70, 0x3A, Function},
        {"keypad 1..9", 80, 9, 0x61, 0x59, Keypad},
    };
    for (const KeyRun &run : runs) {
        for (int i = 0; i < run.count; ++i) {
            SCOPED_TRACE(std::string(run.what) + " #" + std::to_string(i));
            // For the letters with i = 4 this is row 14, which must hold vk 0x45, usage 0x08 and
            // the name "E".
            const KeyTableEntry &entry = Row(run.firstRow + i);
            EXPECT_EQ(entry.vk, run.firstVk + i);
            EXPECT_EQ(entry.usage, run.firstUsage + i);
            EXPECT_EQ(std::string(entry.name), run.name(i));
        }
    }
}

// The rows outside the runs above, by row number, with the usage the HID Usage
// Tables give the key (left-hand modifiers; Attention and Alternate Erase for
// the 3270 keys; 0xFF for the Windows keys).
TEST(KeyTable, NamedKeysCarryTheirHidUsages)
{
    // Row numbers are written out so that a failure names the row, and a gap in them marks a run
    // checked above.
    const struct {
        int row;
        uint16_t vk;
        uint8_t usage;
        const char *name;
    } rows[] = {
        {0, 0x30, 0x27, "0"},
        {36, 0x08, 0x2A, "Backspace"},
        {37, 0x09, 0x2B, "Tab"},
        {38, 0x0C, 0x9C, "Clear"},
        {39, 0x0D, 0x28, "Enter"},
        {40, 0x10, 0xE1, "Shift"},
        {41, 0x11, 0xE0, "Ctrl"},
        {42, 0x12, 0xE2, "Alt"},
        {43, 0x13, 0x48, "Pause"},
        {44, 0x14, 0x39, "Caps Lock"},
        {45, 0x1B, 0x29, "Esc"},
        {46, 0x20, 0x2C, "Space"},
        {47, 0x21, 0x4B, "Page Up"},
        {48, 0x22, 0x4E, "Page Down"},
        {49, 0x23, 0x4D, "End"},
        {50, 0x24, 0x4A, "Home"},
        {51, 0x25, 0x50, "Left Arrow"},
        {52, 0x26, 0x52, "Up Arrow"},
        {53, 0x27, 0x4F, "Right Arrow"},
        {54, 0x28, 0x51, "Down Arrow"},
        {55, 0x29, 0x77, "Select"},
        {56, 0x2B, 0x74, "Execute"},
        {57, 0x2C, 0x46, "Print Screen"},
        {58, 0x2D, 0x49, "Insert"},
        {59, 0x2E, 0x4C, "Delete"},
        {60, 0x2F, 0x75, "Help"},
        {61, 0x6A, 0x55, "Num *"},
        {62, 0x6B, 0x57, "Num +"},
        {63, 0x6C, 0x9F, "Separator"},
        {64, 0x6D, 0x56, "Num -"},
        {65, 0x6E, 0x63, "Num ."},
        {66, 0x6F, 0x54, "Num /"},
        {79, 0x60, 0x62, "Num 0"},
        {89, 0x90, 0x53, "Num Lock"},
        {90, 0x91, 0x47, "Scroll Lock"},
        {91, 0xF6, 0x9A, "Attnention"},
        {92, 0xF7, 0xA3, "CrSel"},
        {93, 0xF8, 0xA4, "Exsel"},
        {94, 0xF9, 0x99, "Ereof"},
        {95, 0x5B, 0xFF, "Windows key"},
        {96, 0x5C, 0xFF, "Windows key"},
    };
    for (const auto &want : rows) {
        SCOPED_TRACE(want.row);
        EXPECT_EQ(Row(want.row).vk, want.vk);
        EXPECT_EQ(Row(want.row).usage, want.usage);
        EXPECT_STREQ(Row(want.row).name, want.name);
    }
}

// Getting the same row back from both codes also shows that no other row hides it. Row 96 could
// not pass, since a search for 0xFF gives row 95.
TEST(KeyTable, EveryRowBelowTheWindowsKeysIsFoundByBothCodes)
{
    for (int row = 0; row <= 94; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(FindKeyByVk(Row(row).vk), row);
        EXPECT_EQ(FindKeyByUsage(Row(row).usage), row);
    }
}

struct VkLookupCase {
    uint32_t vk;
    // Empty when no row may be found; name and usage are then not looked at.
    std::optional<int> row;
    const char *name;  // expected name when found
    uint8_t usage;  // expected usage when found
};

TEST(KeyTable, VkLookupEdgeCases)
{
    // Both Windows keys keep rows of their own here, as their virtual-key codes differ. Among the
    // misses, 0x7C lies just past F12 at 0x7B and 0x5D just past the second Windows key, so a run
    // read one too far would show.
    const VkLookupCase cases[] = {
        {0x30, 0, "0", 0x27},
        {0x31, 1, "1", 0x1E},
        {0x5B, 95, "Windows key", 0xFF},
        {0x5C, 96, "Windows key", 0xFF},
        {0xF6, 91, "Attnention", 0x9A},
        {0xF9, 94, "Ereof", 0x99},
        {0x10, 40, "Shift", 0xE1},
        {0x11, 41, "Ctrl", 0xE0},
        {0x12, 42, "Alt", 0xE2},
        {0x03, std::nullopt, nullptr, 0},
        {0xE5, std::nullopt, nullptr, 0},
        {0xBC, std::nullopt, nullptr, 0},
        {0x5D, std::nullopt, nullptr, 0},
        {0x7C, std::nullopt, nullptr, 0},
        {0xA0, std::nullopt, nullptr, 0},
        {0x00, std::nullopt, nullptr, 0},
        // Above 16 bits: compared whole, so no alias of 0x30 or 0x5B.
        {0x10030, std::nullopt, nullptr, 0},
        {0x1005B, std::nullopt, nullptr, 0},
        {0xFFFFFFFF, std::nullopt, nullptr, 0},
    };
    for (const VkLookupCase &c : cases) {
        SCOPED_TRACE(c.vk);
        const std::optional<int> row = FindKeyByVk(c.vk);
        // Compares found and not found as well as the number, and ends the test on a mismatch so
        // that a wrong row is never used as an index below.
        ASSERT_EQ(row, c.row);
        if (row) {
            EXPECT_STREQ(Row(*row).name, c.name);
            EXPECT_EQ(Row(*row).usage, c.usage);
        }
    }
}

TEST(KeyTable, UsageLookupEdgeCases)
{
    // Usage 0 must miss even though stored codes use it, because it means that no key is set. For
    // 0xFF two rows qualify and the first one is returned.
    const std::pair<uint8_t, std::optional<int>> cases[] = {
        {0x00, std::nullopt}, {0xFF, 95},  // never row 96
        {0xE3, std::nullopt},  // Left GUI has no row
        {0xE7, std::nullopt}, {0x27, 0},  {0x9A, 91}, {0x99, 94}, {0x01, std::nullopt},
    };
    for (const auto &[usage, row] : cases) {
        SCOPED_TRACE(usage);
        EXPECT_EQ(FindKeyByUsage(usage), row);
    }
}

}  // namespace
