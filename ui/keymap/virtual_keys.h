// The Windows virtual-key codes that the key translation looks at by name.
#ifndef VELORIN_VIRTUAL_KEYS_H
#define VELORIN_VIRTUAL_KEYS_H

#include <cstdint>

namespace vk {
constexpr uint32_t Cancel = 0x03;      // what Ctrl+Break produces
constexpr uint32_t Shift = 0x10;
constexpr uint32_t Control = 0x11;
constexpr uint32_t Menu = 0x12;        // Alt
constexpr uint32_t Pause = 0x13;
constexpr uint32_t F10 = 0x79;
constexpr uint32_t ProcessKey = 0xE5;  // a key the input method took
// Windows' own code for a key that has no virtual-key code of its own.
constexpr uint32_t NoMapping = 0xFF;
}  // namespace vk

#endif
