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
    {0xff08, vk::Back},  // BackSpace
    {0xff09, vk::Tab},  // Tab
    {0xfe20, vk::Tab},  // ISO_Left_Tab (Shift+Tab)
    {0xff0b, vk::Clear},  // Clear
    {0xff0d, vk::Return},  // Return
    {0xff13, vk::Pause},  // Pause (Cancel with Ctrl, handled in the lookup)
    {0xff14, vk::Scroll},  // Scroll_Lock
    {0xff15, vk::Snapshot},  // Sys_Req (Alt+Print Screen): Windows keeps Print Screen
    {0xff1b, vk::Escape},  // Escape
    {0xff50, vk::Home},  // Home
    {0xff51, vk::Left},  // Left
    {0xff52, vk::Up},  // Up
    {0xff53, vk::Right},  // Right
    {0xff54, vk::Down},  // Down
    {0xff55, vk::Prior},  // Prior (Page Up)
    {0xff56, vk::Next},  // Next (Page Down)
    {0xff57, vk::End},  // End
    {0xff58, vk::Clear},  // Begin
    {0xff60, vk::Select},  // Select
    {0xff61, vk::Snapshot},  // Print
    {0xff62, vk::Execute},  // Execute
    {0xff63, vk::Insert},  // Insert
    {0xff67, vk::Apps},  // Menu (application key)
    {0xff69, vk::Cancel},  // Cancel
    {0xff6a, vk::Help},  // Help
    {0xff6b, vk::Cancel},  // Break (Ctrl+Pause)
    {0xff7f, vk::NumLock},  // Num_Lock
    {0xffff, vk::Delete},  // Delete
    // Keypad. With Num Lock off the keypad sends navigation keysyms; Windows then
    // reports the navigation keys (and Clear for the middle key), so do we.
    {0xff80, vk::Space},  // KP_Space
    {0xff89, vk::Tab},  // KP_Tab
    {0xff8d, vk::Return},  // KP_Enter
    {0xff95, vk::Home},  // KP_Home
    {0xff96, vk::Left},  // KP_Left
    {0xff97, vk::Up},  // KP_Up
    {0xff98, vk::Right},  // KP_Right
    {0xff99, vk::Down},  // KP_Down
    {0xff9a, vk::Prior},  // KP_Prior
    {0xff9b, vk::Next},  // KP_Next
    {0xff9c, vk::End},  // KP_End
    {0xff9d, vk::Clear},  // KP_Begin
    {0xff9e, vk::Insert},  // KP_Insert
    {0xff9f, vk::Delete},  // KP_Delete
    {0xffaa, vk::Multiply},  // KP_Multiply
    {0xffab, vk::Add},  // KP_Add
    {0xffac, vk::Separator},  // KP_Separator
    {0xffad, vk::Subtract},  // KP_Subtract
    {0xffae, vk::Decimal},  // KP_Decimal
    {0xffaf, vk::Divide},  // KP_Divide
    {0xffb0, vk::Numpad0},  // KP_0 .. KP_9
    {0xffb1, vk::Numpad0 + 1},
    {0xffb2, vk::Numpad0 + 2},
    {0xffb3, vk::Numpad0 + 3},
    {0xffb4, vk::Numpad0 + 4},
    {0xffb5, vk::Numpad0 + 5},
    {0xffb6, vk::Numpad0 + 6},
    {0xffb7, vk::Numpad0 + 7},
    {0xffb8, vk::Numpad0 + 8},
    {0xffb9, vk::Numpad0 + 9},
    // Modifiers: both sides give the generic code. AltGr (ISO_Level3_Shift,
    // Mode_switch) counts as Alt, and so does Meta_L, which Shift+Alt gives on
    // the usual X keymaps.
    {0xffe1, vk::Shift},  // Shift_L
    {0xffe2, vk::Shift},  // Shift_R
    {0xffe3, vk::Control},  // Control_L
    {0xffe4, vk::Control},  // Control_R
    {0xffe5, vk::Capital},  // Caps_Lock
    {0xffe6, vk::Capital},  // Shift_Lock
    {0xffe7, vk::Menu},  // Meta_L
    {0xffe8, vk::Menu},  // Meta_R
    {0xffe9, vk::Menu},  // Alt_L
    {0xffea, vk::Menu},  // Alt_R
    {0xfe03, vk::Menu},  // ISO_Level3_Shift (AltGr)
    {0xff7e, vk::Menu},  // Mode_switch
    {0xffeb, vk::LWin},  // Super_L
    {0xffec, vk::RWin},  // Super_R
    {0xffed, vk::LWin},  // Hyper_L
    {0xffee, vk::RWin},  // Hyper_R
    // Input-method keys.
    {0xff21, vk::Hanja},  // Kanji
    {0xff22, vk::NonConvert},  // Muhenkan (non-convert)
    {0xff23, vk::Convert},  // Henkan_Mode (convert)
    {0xff27, vk::Kana},  // Hiragana_Katakana
    {0xff2d, vk::Kana},  // Kana_Lock
    {0xff2e, vk::Kana},  // Kana_Shift
    {0xff31, vk::Kana},  // Hangul
    {0xff33, vk::Final},  // Hangul_End (final)
    {0xff34, vk::Hanja},  // Hangul_Hanja
    {0xff38, vk::Junja},  // Hangul_Jeonja (junja)
    // The 3270 keys.
    {0xfd0e, vk::Attn},  // 3270_Attn
    {0xfd1c, vk::CrSel},  // 3270_CursorSelect
    {0xfd1b, vk::ExSel},  // 3270_ExSelect
    {0xfd06, vk::ErEof},  // 3270_EraseEOF
    // Browser and media keys.
    {0x1008ff26, vk::BrowserBack},  // XF86Back
    {0x1008ff27, vk::BrowserForward},  // XF86Forward
    {0x1008ff73, vk::BrowserRefresh},  // XF86Reload
    {0x1008ff28, vk::BrowserStop},  // XF86Stop
    {0x1008ff1b, vk::BrowserSearch},  // XF86Search
    {0x1008ff30, vk::BrowserFavorites},  // XF86Favorites
    {0x1008ff18, vk::BrowserHome},  // XF86HomePage
    {0x1008ff12, vk::VolumeMute},  // XF86AudioMute
    {0x1008ff11, vk::VolumeDown},  // XF86AudioLowerVolume
    {0x1008ff13, vk::VolumeUp},  // XF86AudioRaiseVolume
    {0x1008ff17, vk::MediaNextTrack},  // XF86AudioNext
    {0x1008ff16, vk::MediaPrevTrack},  // XF86AudioPrev
    {0x1008ff15, vk::MediaStop},  // XF86AudioStop
    {0x1008ff14, vk::MediaPlayPause},  // XF86AudioPlay
    {0x1008ff19, vk::LaunchMail},  // XF86Mail
};

// Printable ASCII keysyms equal their character. Shifted characters give the
// code of the key that carries them on a US keyboard, as Windows does: letters
// ignore case, "!" is the 1 key, "<" the comma key.
constexpr std::array<uint8_t, 0x7F> MakeAsciiTable()
{
    std::array<uint8_t, 0x7F> vks{};
    vks[' '] = vk::Space;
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
        {';', ':', vk::Oem1},      {'=', '+', vk::OemPlus}, {',', '<', vk::OemComma}, {'-', '_', vk::OemMinus},
        {'.', '>', vk::OemPeriod}, {'/', '?', vk::Oem2},    {'`', '~', vk::Oem3},     {'[', '{', vk::Oem4},
        {'\\', '|', vk::Oem5},     {']', '}', vk::Oem6},    {'\'', '"', vk::Oem7},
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

constexpr uint32_t kXkbKeycodeOfDigit1 = 10;  // evdev KEY_1 (2) + 8
constexpr uint32_t kDigitRowKeys = 10;  // 1 .. 9, then 0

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
        return vk::F1 + (keysym - kFirstFunctionKeysym);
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
