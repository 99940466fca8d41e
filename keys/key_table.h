// The 97 keys a remote key can be given: Windows virtual-key code, HID
// keyboard usage and display name. Lookups scan in row order; first match wins.
#ifndef VELORIN_KEY_TABLE_H
#define VELORIN_KEY_TABLE_H

#include <cstdint>
#include <optional>
#include <span>

struct KeyTableEntry {
    uint16_t vk;
    uint8_t usage;
    const char *name;
};

constexpr int kKeyTableRows = 97;

std::span<const KeyTableEntry, kKeyTableRows> KeyTable();

// Row index of the first row with this virtual-key code; none above 0xFFFF.
std::optional<int> FindKeyByVk(uint32_t vk);
// Row index of the first row with this usage; usage 0 finds none.
std::optional<int> FindKeyByUsage(uint8_t usage);

#endif
