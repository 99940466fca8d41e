// Bytes as hex text, the way the tools print a stored KeyCode or a whole key
// data block and a profile keeps a code: upper-case digits, two per byte,
// nothing between them.
#ifndef VELORIN_HEX_TEXT_H
#define VELORIN_HEX_TEXT_H

#include "key_code.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string HexText(const uint8_t *bytes, std::size_t count);

// "033E": the modifier byte, then the usage.
std::string KeyCodeHex(const KeyCode &code);

// The KeyCode of exactly four hex digits in either case; nothing for any other text.
std::optional<KeyCode> ParseKeyCodeHex(std::string_view text);

#endif
