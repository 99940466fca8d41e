/*
 * Holds the one table that ties a virtual-key code, a HID usage and a display name together, and
 * searches it in both directions. Turning a typed key into a KeyCode goes from virtual key to
 * usage; showing a stored KeyCode goes from usage back to virtual key, then from that to the name.
 * Both searches answer with a row number, which callers use as an index into KeyTable(). The table
 * is constant and built at compile time, so no setup call is needed before a lookup.
 */
#include "key_table.h"

#include "virtual_keys.h"

#include <array>

// Marks the names the window shows in the user's language (it translates them
// where it draws them); here, and to velorinctl, they stay the table's own.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

// Both Windows keys show this one text; rows 95 and 96 share the pointer.
constexpr const char kWindowsKeyName[] = QT_TRANSLATE_NOOP("KeyName", "Windows key");

// Row order matters: lookups take the first match (usage 0xFF finds row 95).
constexpr std::array<KeyTableEntry, kKeyTableRows> kKeyTable{{
    {'0', 0x27, "0"},
    {'1', 0x1E, "1"},
    {'2', 0x1F, "2"},
    {'3', 0x20, "3"},
    {'4', 0x21, "4"},
    {'5', 0x22, "5"},
    {'6', 0x23, "6"},
    {'7', 0x24, "7"},
    {'8', 0x25, "8"},
    {'9', 0x26, "9"},
    {'A', 0x04, "A"},
    {'B', 0x05, "B"},
    {'C', 0x06, "C"},
    {'D', 0x07, "D"},
    {'E', 0x08, "E"},
    {'F', 0x09, "F"},
    {'G', 0x0A, "G"},
    {'H', 0x0B, "H"},
    {'I', 0x0C, "I"},
    {'J', 0x0D, "J"},
    {'K', 0x0E, "K"},
    {'L', 0x0F, "L"},
    {'M', 0x10, "M"},
    {'N', 0x11, "N"},
    {'O', 0x12, "O"},
    {'P', 0x13, "P"},
    {'Q', 0x14, "Q"},
    {'R', 0x15, "R"},
    {'S', 0x16, "S"},
    {'T', 0x17, "T"},
    {'U', 0x18, "U"},
    {'V', 0x19, "V"},
    {'W', 0x1A, "W"},
    {'X', 0x1B, "X"},
    {'Y', 0x1C, "Y"},
    {'Z', 0x1D, "Z"},
    {vk::Back, 0x2A, QT_TRANSLATE_NOOP("KeyName", "Backspace")},
    {vk::Tab, 0x2B, QT_TRANSLATE_NOOP("KeyName", "Tab")},
    {vk::Clear, 0x9C, QT_TRANSLATE_NOOP("KeyName", "Clear")},
    {vk::Return, 0x28, QT_TRANSLATE_NOOP("KeyName", "Enter")},
    {vk::Shift, 0xE1, QT_TRANSLATE_NOOP("KeyName", "Shift")},
    {vk::Control, 0xE0, QT_TRANSLATE_NOOP("KeyName", "Ctrl")},
    {vk::Menu, 0xE2, QT_TRANSLATE_NOOP("KeyName", "Alt")},
    {vk::Pause, 0x48, QT_TRANSLATE_NOOP("KeyName", "Pause")},
    {vk::Capital, 0x39, QT_TRANSLATE_NOOP("KeyName", "Caps Lock")},
    {vk::Escape, 0x29, QT_TRANSLATE_NOOP("KeyName", "Esc")},
    {vk::Space, 0x2C, QT_TRANSLATE_NOOP("KeyName", "Space")},
    {vk::Prior, 0x4B, QT_TRANSLATE_NOOP("KeyName", "Page Up")},
    {vk::Next, 0x4E, QT_TRANSLATE_NOOP("KeyName", "Page Down")},
    {vk::End, 0x4D, QT_TRANSLATE_NOOP("KeyName", "End")},
    {vk::Home, 0x4A, QT_TRANSLATE_NOOP("KeyName", "Home")},
    {vk::Left, 0x50, QT_TRANSLATE_NOOP("KeyName", "Left Arrow")},
    {vk::Up, 0x52, QT_TRANSLATE_NOOP("KeyName", "Up Arrow")},
    {vk::Right, 0x4F, QT_TRANSLATE_NOOP("KeyName", "Right Arrow")},
    {vk::Down, 0x51, QT_TRANSLATE_NOOP("KeyName", "Down Arrow")},
    {vk::Select, 0x77, QT_TRANSLATE_NOOP("KeyName", "Select")},
    {vk::Execute, 0x74, QT_TRANSLATE_NOOP("KeyName", "Execute")},
    {vk::Snapshot, 0x46, QT_TRANSLATE_NOOP("KeyName", "Print Screen")},
    {vk::Insert, 0x49, QT_TRANSLATE_NOOP("KeyName", "Insert")},
    {vk::Delete, 0x4C, QT_TRANSLATE_NOOP("KeyName", "Delete")},
    {vk::Help, 0x75, QT_TRANSLATE_NOOP("KeyName", "Help")},
    {vk::Multiply, 0x55, "Num *"},
    {vk::Add, 0x57, "Num +"},
    {vk::Separator, 0x9F, QT_TRANSLATE_NOOP("KeyName", "Separator")},
    {vk::Subtract, 0x56, "Num -"},
    {vk::Decimal, 0x63, "Num ."},
    {vk::Divide, 0x54, "Num /"},
    {vk::F1, 0x3A, "F1"},
    {vk::F2, 0x3B, "F2"},
    {vk::F3, 0x3C, "F3"},
    {vk::F4, 0x3D, "F4"},
    {vk::F5, 0x3E, "F5"},
    {vk::F6, 0x3F, "F6"},
    {vk::F7, 0x40, "F7"},
    {vk::F8, 0x41, "F8"},
    {vk::F9, 0x42, "F9"},
    {vk::F10, 0x43, "F10"},
    {vk::F11, 0x44, "F11"},
    {vk::F12, 0x45, "F12"},
    {vk::Numpad0, 0x62, "Num 0"},
    {vk::Numpad0 + 1, 0x59, "Num 1"},
    {vk::Numpad0 + 2, 0x5A, "Num 2"},
    {vk::Numpad0 + 3, 0x5B, "Num 3"},
    {vk::Numpad0 + 4, 0x5C, "Num 4"},
    {vk::Numpad0 + 5, 0x5D, "Num 5"},
    {vk::Numpad0 + 6, 0x5E, "Num 6"},
    {vk::Numpad0 + 7, 0x5F, "Num 7"},
    {vk::Numpad0 + 8, 0x60, "Num 8"},
    {vk::Numpad0 + 9, 0x61, "Num 9"},
    {vk::NumLock, 0x53, QT_TRANSLATE_NOOP("KeyName", "Num Lock")},
    {vk::Scroll, 0x47, QT_TRANSLATE_NOOP("KeyName", "Scroll Lock")},
    {vk::Attn, 0x9A, "Attnention"},
    {vk::CrSel, 0xA3, "CrSel"},
    {vk::ExSel, 0xA4, "Exsel"},
    {vk::ErEof, 0x99, "Ereof"},
    {vk::LWin, 0xFF, kWindowsKeyName},
    {vk::RWin, 0xFF, kWindowsKeyName},
}};

}  // namespace

// The span owns nothing: it views the constant array, which lives as long as the program, so rows
// and name pointers taken from it may be kept. Indexing is unchecked, so test a lookup's result
// before using it as a row.
std::span<const KeyTableEntry, kKeyTableRows> KeyTable()
{
    return std::span<const KeyTableEntry, kKeyTableRows>(kKeyTable);
}

std::optional<int> FindKeyByVk(uint32_t vk)
{
    // Compared as a whole: a code above 0xFFFF must not alias a row through truncation.
    for (int row = 0; row < kKeyTableRows; ++row) {
        // The row's 16-bit code widens to 32 bits here, so 0x10041 does not match 'A' (0x41).
        if (kKeyTable[row].vk == vk) {
            return row;
        }
    }
    // Codes such as vk::Cancel and vk::Apps have no row. AccelToKeyCode then leaves the usage at
    // 0, and AppendKeyName adds no text.
    return std::nullopt;
}

// Usage 0x3E, for example, stops at row 71, whose virtual key is F5. Only 0xFF occurs in two rows,
// so a stored 0xFF reads back as the left Windows key.
std::optional<int> FindKeyByUsage(uint8_t usage)
{
    for (int row = 0; row < kKeyTableRows; ++row) {
        if (kKeyTable[row].usage == usage) {
            return row;
        }
    }
    // No row has usage 0, and KeyCodeToAccel relies on that: a KeyCode with only KC_WIN set finds
    // nothing here and so keeps the Windows key already put in the ACCEL. A row with usage 0 would
    // replace it.
    return std::nullopt;
}
