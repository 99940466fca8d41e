#include "key_code.h"
#include "key_helper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AccelCase {
    uint8_t fVirt;
    uint16_t key;
    const char *text;
    uint8_t mods;
    uint8_t usage;
};

// Text and KeyCode of one ACCEL, both computed from the same record.
TEST(AccelConversion, TextAndKeyCodeOfEachCombination)
{
    const AccelCase cases[] = {
        {FVIRTKEY | FCONTROL | FSHIFT, 0x74, "Ctrl+Shift+F5", 0x03, 0x3E},
        {FCONTROL | FALT, 0x0000, "Ctrl+Alt", 0x05, 0x00},
        {FSHIFT, 0x0000, "Shift", 0x02, 0x00},
        {0, 0x0000, "", 0x00, 0x00},
        {FVIRTKEY, 0x5B, "Windows key", 0x08, 0x00},
        {FVIRTKEY | FSHIFT, 0x5C, "Shift+Windows key", 0x0A, 0x00},
        {FVIRTKEY | FCONTROL, 0xBC, "Ctrl+", 0x01, 0x00},
        {FVIRTKEY | FCONTROL, 0x03, "", 0x00, 0x00},
        {FVIRTKEY | FALT, 0x09, "Alt+Tab", 0x04, 0x2B},
        {FVIRTKEY, 0x1B, "Esc", 0x00, 0x29},
        {0, 0x74, "t", 0x00, 0x3E},
        {0, 0x42, "B", 0x00, 0x05},
        {FSHIFT, 0x1B, "Shift+", 0x02, 0x00},
        {0, 0x5B, "[", 0x00, 0xFF},
        // Beyond the edge-case list: modifier order, all three, Break with every modifier.
        {FVIRTKEY | FALT | FSHIFT | FCONTROL, 0x7B, "Ctrl+Shift+Alt+F12", 0x07, 0x45},
        {FCONTROL | FSHIFT | FALT, 0x0000, "Ctrl+Shift+Alt", 0x07, 0x00},
        {FVIRTKEY | FCONTROL | FSHIFT | FALT, 0x03, "", 0x00, 0x00},
        {FVIRTKEY | FCONTROL | FALT, 0x5B, "Ctrl+Alt+Windows key", 0x0D, 0x00},
        {FVIRTKEY, 0x10, "Shift", 0x00, 0xE1},
        {FVIRTKEY, 0x0300, "", 0x00, 0x00},  // no row; not an alias of 0x03
        {FCONTROL, 0x0D, "Ctrl+\r", 0x01, 0x28},
    };
    for (const AccelCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "fVirt=" << int(c.fVirt) << " key=" << c.key);
        const ACCEL accel{c.fVirt, c.key, 0};
        std::string text = "stale";
        CKeyHelper(&accel).BuildComboText(text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(AccelToKeyCode(accel), (KeyCode{c.mods, c.usage}));
    }
}

TEST(AccelConversion, NullAccelGivesEmptyText)
{
    std::string text = "old text";
    CKeyHelper().BuildComboText(text);
    EXPECT_EQ(text, "");
}

TEST(AccelConversion, HelperFollowsTheBoundAccelAsItChanges)
{
    ACCEL accel{};
    const CKeyHelper helper(&accel);
    std::string text;
    accel.fVirt = FCONTROL;
    helper.BuildComboText(text);
    EXPECT_EQ(text, "Ctrl");
    accel.fVirt |= FVIRTKEY;
    accel.key = 0x43;
    helper.BuildComboText(text);
    EXPECT_EQ(text, "Ctrl+C");
}

// A character code at or above 0x80 is stored as that Latin-1 character in UTF-8.
TEST(AccelConversion, CharacterCodesAboveAsciiBecomeUtf8)
{
    const std::pair<uint16_t, std::string> cases[] = {
        {0xE9, "\xC3\xA9"},  // e acute
        {0x80, "\xC2\x80"}, {0xFF, "\xC3\xBF"}, {0x01E9, "\xC3\xA9"},  // only the low byte counts
        {0x7E, "~"},        {0x0100, ""},  // low byte zero: nothing rather than a NUL
    };
    for (const auto &[key, expected] : cases) {
        SCOPED_TRACE(key);
        const ACCEL accel{FSHIFT, key, 0};
        std::string text;
        CKeyHelper(&accel).BuildComboText(text);
        EXPECT_EQ(text, "Shift+" + expected);
    }
}

struct NameCase {
    unsigned int vk;
    bool last;
    const char *appended;
};

TEST(AppendKeyName, AppendsNameAndSeparator)
{
    const NameCase cases[] = {
        {0x74, true, "F5"}, {0x74, false, "F5+"}, {0x5C, false, "Windows key+"},
        {0xBC, false, ""},  // no row: not even the "+"
        {0xBC, true, ""},   {0x10074, false, ""},
    };
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.vk);
        std::string text = "x";
        CKeyHelper().AppendKeyName(text, c.vk, c.last);
        EXPECT_EQ(text, std::string("x") + c.appended);
    }
}

}  // namespace
