// Hex text of bytes and KeyCodes, and the KeyCode a profile's four digits give.
#include "hex_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HexText, TwoUpperCaseDigitsPerByteInOrder)
{
    // The mixed values check that a leading zero is kept and that 0x3e comes out in upper case.
    const uint8_t bytes[] = {0x00, 0x0A, 0xF0, 0x3e, 0xFF};
    EXPECT_EQ(HexText(bytes, sizeof bytes), "000AF03EFF");
    EXPECT_EQ(HexText(bytes, 0), "");
    EXPECT_EQ(KeyCodeHex({0x03, 0x3E}), "033E") << "modifiers first, then the usage";
    EXPECT_EQ(KeyCodeHex({0xF0, 0x00}), "F000");
}

TEST(HexText, EveryKeyCodeReadsBackFromItsText)
{
    // Steps of 15 go 0x00, 0x0F, 0x1E and on to 0xF0 and 0xFF, so both hex digits take all sixteen
    // values without trying all 256 modifier bytes.
    for (int mods = 0; mods < 256; mods += 15) {
        for (int usage = 0; usage < 256; ++usage) {
            const KeyCode code{static_cast<uint8_t>(mods), static_cast<uint8_t>(usage)};
            ASSERT_EQ(ParseKeyCodeHex(KeyCodeHex(code)), code) << KeyCodeHex(code);
        }
    }
    EXPECT_EQ(ParseKeyCodeHex("0a3f"), (KeyCode{0x0A, 0x3F})) << "lower case too";
}

TEST(HexText, AnythingButFourHexDigitsIsNoKeyCode)
{
    // Several of these are four characters long, so checking the length is not enough: a general
    // number parser would accept the leading space, the sign or the 0x.
    for (const char *text : {"", "004", "0004E", "00G4", " 04E", "04E ", "+04E", "0x4E", "-001"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseKeyCodeHex(text).has_value());
    }
}

}  // namespace
