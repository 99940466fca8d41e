// Key combinations in their three forms: the ACCEL record being typed, the
// two-byte KeyCode the remote stores, and the 16-byte key data block.
#ifndef VELORIN_KEY_CODE_H
#define VELORIN_KEY_CODE_H

#include "win32_names.h"  // ACCEL, the working form of a combination, and its flags

#include <array>
#include <cstdint>
#include <string>

// The Esc character: a character ACCEL holding it has no text and stores no usage.
constexpr uint16_t kCharEscape = 0x1B;

// Modifier bits of a KeyCode (the low four bits of a boot keyboard report's modifier byte).
constexpr uint8_t KC_CTRL = 0x01;
constexpr uint8_t KC_SHIFT = 0x02;
constexpr uint8_t KC_ALT = 0x04;
constexpr uint8_t KC_WIN = 0x08;

// What the remote stores for one key: modifier bits, then the HID keyboard usage.
struct KeyCode {
    uint8_t mods = 0;
    uint8_t usage = 0;
    friend bool operator==(const KeyCode &, const KeyCode &) = default;
};

KeyCode AccelToKeyCode(const ACCEL &accel);

#endif
