#include "keysym_to_vk.h"

#include "virtual_keys.h"

#include <array>

namespace {

struct KeysymRow {
    uint32_t keysym;
    uint8_t vk;
};

// Keys that are not a plain Latin-1 character. Left- and right-hand modifiers give
// the generic codes, as Windows' key messages do.
constexpr KeysymRow kNamedKeysyms[] = {
    {0xff08, 0x08},  // BackSpace
    {0xff09, 0x09},  // Tab
    {0xfe20, 0x09},  // ISO_Left_Tab (Shift+Tab)
    {0xff0b, 0x0C},  // Clear
    {0xff0d, 0x0D},  // Return
    {0xff13, 0x13},  // Pause (Cancel with Ctrl, handled in the lookup)
    {0xff14, 0x91},  // Scroll_Lock
    {0xff15, 0x2C},  // Sys_Req (Alt+Print Screen): Windows keeps Print Screen
    {0xff1b, 0x1B},  // Escape
    {0xff50, 0x24},  // Home
    {0xff51, 0x25},  // Left
    {0xff52, 0x26},  // Up
    {0xff53, 0x27},  // Right
    {0xff54, 0x28},  // Down
    {0xff55, 0x21},  // Prior (Page Up)
    {0xff56, 0x22},  // Next (Page Down)
    {0xff57, 0x23},  // End
    {0xff58, 0x0C},  // Begin
    {0xff60, 0x29},  // Select
    {0xff61, 0x2C},  // Print
    {0xff62, 0x2B},  // Execute
    {0xff63, 0x2D},  // Insert
    {0xff67, 0x5D},  // Menu (application key)
    {0xff69, 0x03},  // Cancel
    {0xff6a, 0x2F},  // Help
    {0xff6b, 0x03},  // Break (Ctrl+Pause)
    {0xff7f, 0x90},  // Num_Lock
    {0xffff, 0x2E},  // Delete
    // Keypad. With Num Lock off the keypad sends navigation keysyms; Windows then
    // reports the navigation keys (and Clear for the middle key), so do we.
    {0xff80, 0x20},  // KP_Space
    {0xff89, 0x09},  // KP_Tab
    {0xff8d, 0x0D},  // KP_Enter
    {0xff95, 0x24},  // KP_Home
    {0xff96, 0x25},  // KP_Left
    {0xff97, 0x26},  // KP_Up
    {0xff98, 0x27},  // KP_Right
    {0xff99, 0x28},  // KP_Down
    {0xff9a, 0x21},  // KP_Prior
    {0xff9b, 0x22},  // KP_Next
    {0xff9c, 0x23},  // KP_End
    {0xff9d, 0x0C},  // KP_Begin
    {0xff9e, 0x2D},  // KP_Insert
    {0xff9f, 0x2E},  // KP_Delete
    {0xffaa, 0x6A},  // KP_Multiply
    {0xffab, 0x6B},  // KP_Add
    {0xffac, 0x6C},  // KP_Separator
    {0xffad, 0x6D},  // KP_Subtract
    {0xffae, 0x6E},  // KP_Decimal
    {0xffaf, 0x6F},  // KP_Divide
    {0xffb0, 0x60},  // KP_0 .. KP_9
    {0xffb1, 0x61},
    {0xffb2, 0x62},
    {0xffb3, 0x63},
    {0xffb4, 0x64},
    {0xffb5, 0x65},
    {0xffb6, 0x66},
    {0xffb7, 0x67},
    {0xffb8, 0x68},
    {0xffb9, 0x69},
    // Modifiers: both sides give the generic code. AltGr (ISO_Level3_Shift,
    // Mode_switch) counts as Alt, and so does Meta_L, which Shift+Alt gives on
    // the usual X keymaps.
    {0xffe1, 0x10},  // Shift_L
    {0xffe2, 0x10},  // Shift_R
    {0xffe3, 0x11},  // Control_L
    {0xffe4, 0x11},  // Control_R
    {0xffe5, 0x14},  // Caps_Lock
    {0xffe6, 0x14},  // Shift_Lock
    {0xffe7, 0x12},  // Meta_L
    {0xffe8, 0x12},  // Meta_R
    {0xffe9, 0x12},  // Alt_L
    {0xffea, 0x12},  // Alt_R
    {0xfe03, 0x12},  // ISO_Level3_Shift (AltGr)
    {0xff7e, 0x12},  // Mode_switch
    {0xffeb, 0x5B},  // Super_L
    {0xffec, 0x5C},  // Super_R
    {0xffed, 0x5B},  // Hyper_L
    {0xffee, 0x5C},  // Hyper_R
    // Input-method keys.
    {0xff21, 0x19},  // Kanji
    {0xff22, 0x1D},  // Muhenkan (non-convert)
    {0xff23, 0x1C},  // Henkan_Mode (convert)
    {0xff27, 0x15},  // Hiragana_Katakana
    {0xff2d, 0x15},  // Kana_Lock
    {0xff2e, 0x15},  // Kana_Shift
    {0xff31, 0x15},  // Hangul
    {0xff33, 0x18},  // Hangul_End (final)
    {0xff34, 0x19},  // Hangul_Hanja
    {0xff38, 0x17},  // Hangul_Jeonja (junja)
    // The 3270 keys.
    {0xfd0e, 0xF6},  // 3270_Attn
    {0xfd1c, 0xF7},  // 3270_CursorSelect
    {0xfd1b, 0xF8},  // 3270_ExSelect
    {0xfd06, 0xF9},  // 3270_EraseEOF
    // Browser and media keys.
    {0x1008ff26, 0xA6},  // XF86Back
    {0x1008ff27, 0xA7},  // XF86Forward
    {0x1008ff73, 0xA8},  // XF86Reload
    {0x1008ff28, 0xA9},  // XF86Stop
    {0x1008ff1b, 0xAA},  // XF86Search
    {0x1008ff30, 0xAB},  // XF86Favorites
    {0x1008ff18, 0xAC},  // XF86HomePage
    {0x1008ff12, 0xAD},  // XF86AudioMute
    {0x1008ff11, 0xAE},  // XF86AudioLowerVolume
    {0x1008ff13, 0xAF},  // XF86AudioRaiseVolume
    {0x1008ff17, 0xB0},  // XF86AudioNext
    {0x1008ff16, 0xB1},  // XF86AudioPrev
    {0x1008ff15, 0xB2},  // XF86AudioStop
    {0x1008ff14, 0xB3},  // XF86AudioPlay
    {0x1008ff19, 0xB4},  // XF86Mail
};

// Printable ASCII keysyms equal their character. Shifted characters give the
// code of the key that carries them on a US keyboard, as Windows does: letters
// ignore case, "!" is the 1 key, "<" the comma key.
constexpr std::array<uint8_t, 0x7F> MakeAsciiTable()
{
    std::array<uint8_t, 0x7F> vks{};
    vks[' '] = 0x20;
    for (int c = '0'; c <= '9'; ++c) {
        vks[c] = static_cast<uint8_t>(c);
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        vks[c] = static_cast<uint8_t>(c);
        vks[c - 'A' + 'a'] = static_cast<uint8_t>(c);
    }
    const char shiftedDigits[] = ")!@#$%^&*(";  // over 0 .. 9
    for (int d = 0; d < 10; ++d) {
        vks[static_cast<unsigned char>(shiftedDigits[d])] = static_cast<uint8_t>('0' + d);
    }
    struct Oem {
        char plain, shifted;
        uint8_t vk;
    };
    const Oem oems[] = {
        {';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
        {'.', '>', 0xBE}, {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
        {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE},
    };
    for (const Oem &oem : oems) {
        vks[static_cast<unsigned char>(oem.plain)] = oem.vk;
        vks[static_cast<unsigned char>(oem.shifted)] = oem.vk;
    }
    return vks;
}

constexpr std::array<uint8_t, 0x7F> kAsciiVks = MakeAsciiTable();

constexpr uint32_t kKeysymPause = 0xff13;
constexpr uint32_t kFirstFunctionKeysym = 0xffbe;  // F1
constexpr uint32_t kFunctionKeyCount = 24;
constexpr uint32_t kVkF1 = 0x70;

constexpr uint32_t kXkbKeycodeOfDigit1 = 10;  // evdev KEY_1 (2) + 8
constexpr uint32_t kDigitRowKeys = 10;        // 1 .. 9, then 0

}  // namespace

std::optional<uint32_t> VirtualKeyFromKeysym(uint32_t keysym, bool ctrlHeld)
{
    if (keysym == kKeysymPause && ctrlHeld) {
        return vk::Cancel;
    }
    if (keysym < kAsciiVks.size()) {
        if (kAsciiVks[keysym] != 0) {
            return kAsciiVks[keysym];
        }
        return std::nullopt;
    }
    if (keysym >= kFirstFunctionKeysym && keysym < kFirstFunctionKeysym + kFunctionKeyCount) {
        return kVkF1 + (keysym - kFirstFunctionKeysym);
    }
    for (const KeysymRow &row : kNamedKeysyms) {
        if (row.keysym == keysym) {
            return row.vk;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> DigitRowVirtualKeyFromXkbKeycode(uint32_t keycode)
{
    if (keycode < kXkbKeycodeOfDigit1 || keycode >= kXkbKeycodeOfDigit1 + kDigitRowKeys) {
        return std::nullopt;
    }
    const uint32_t position = keycode - kXkbKeycodeOfDigit1;  // 0 is the 1 key, 9 the 0 key
    return position == 9 ? uint32_t{'0'} : uint32_t{'1'} + position;
}
