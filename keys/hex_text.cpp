/*
 * Converts between bytes and hex text. KeyCodeHex lays a KeyCode out as modifier then usage and
 * prints it through HexText; ParseKeyCodeHex reverses that order, so any KeyCode survives the
 * round trip.
 */
#include "hex_text.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kKeyCodeDigits = 4;

std::optional<uint8_t> DigitValue(char c)
{
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

}  // namespace

std::string HexText(const uint8_t *bytes, std::size_t count)
{
    std::string text;
    text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string KeyCodeHex(const KeyCode &code)
{
    const uint8_t bytes[] = {code.mods, code.usage};
    return HexText(bytes, sizeof bytes);
}

std::optional<KeyCode> ParseKeyCodeHex(std::string_view text)
{
    if (text.size() != kKeyCodeDigits) return std::nullopt;
    uint8_t value[kKeyCodeDigits];
    for (std::size_t i = 0; i < kKeyCodeDigits; ++i) {
        const std::optional<uint8_t> digit = DigitValue(text[i]);
        if (!digit) return std::nullopt;
        value[i] = *digit;
    }
    // Each digit pair joins as high nibble, then low: "033e" gives 0, 3, 3, 14, so mods is 0x03
    // (Ctrl+Shift) and usage is 3 * 16 + 14 = 0x3E.
    return KeyCode{static_cast<uint8_t>(value[0] << 4 | value[1]), static_cast<uint8_t>(value[2] << 4 | value[3])};
}
