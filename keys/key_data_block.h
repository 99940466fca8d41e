// The 16-byte key data block exchanged with the remote: byte 0 zero, the
// KeyCodes of keys 0..5 at bytes 1..12 (modifiers first), bytes 13..15 zero.
#ifndef VELORIN_KEY_DATA_BLOCK_H
#define VELORIN_KEY_DATA_BLOCK_H

#include "key_code.h"
#include "model.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kKeyCount = 6;
constexpr int kKeyDataBlockSize = 16;
using KeyDataBlock = std::array<uint8_t, kKeyDataBlockSize>;

// One decoded key: its KeyCode exactly as read, and the text shown for it.
struct DecodedKey {
    KeyCode keyCode;
    std::string label;
};

// Lays six KeyCodes into a block (bytes 0 and 13..15 zero).
KeyDataBlock BuildKeyDataBlock(const std::array<KeyCode, kKeyCount> &keys);

// The text shown for a stored KeyCode (the label decoding gives it).
std::string KeyCodeText(const KeyCode &code);

// Decodes a block (16 bytes) into six (KeyCode, label) pairs.
std::array<DecodedKey, kKeyCount> DecodeKeyDataBlock(const uint8_t *block);

// The factory block of a model. A value outside the enumeration (a number cast
// to Model that names none) has no factory assignment and gets an all-zero block:
// convert numbers with ModelFromNumber, or writing it would clear every key.
const KeyDataBlock &DefaultKeyDataBlock(Model model);

#endif
