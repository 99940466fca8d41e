/*
 * Finds the Windows code of a Qt key by going from the narrowest rule to the widest. Digits,
 * letters and function keys are computed from their place in a run; Ctrl+Pause, the keys that
 * differ on the keypad and the keypad's comma and period come next; the general table is searched
 * last. The first match returns, so the order of the steps decides which code a key gets when
 * several rules could apply.
 */
#include "qt_key_to_vk.h"

#include "virtual_keys.h"

namespace {

struct QtKeyRow {
    int key;
    // Character literals fit here because Windows' digit codes equal the ASCII digits: '1' is
    // 0x31, the 1 key.
    uint8_t vk;
};

// Keys whose code is the same on and off the keypad.
constexpr QtKeyRow kQtKeys[] = {
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_AltGr, vk::Menu},
    {Qt::Key_Mode_switch, vk::Menu},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::Capital},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Select, vk::Select},
    {Qt::Key_Execute, vk::Execute},
    {Qt::Key_Print, vk::Snapshot},
    {Qt::Key_SysReq, vk::Snapshot},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Help, vk::Help},
    {Qt::Key_Cancel, vk::Cancel},
    {Qt::Key_Meta, vk::LWin},
    {Qt::Key_Super_L, vk::LWin},
    {Qt::Key_Super_R, vk::RWin},
    {Qt::Key_Menu, vk::Apps},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::Scroll},
    // Input-method keys.
    {Qt::Key_Kana_Lock, vk::Kana},
    {Qt::Key_Kana_Shift, vk::Kana},
    {Qt::Key_Hiragana_Katakana, vk::Kana},
    {Qt::Key_Hangul, vk::Kana},
    {Qt::Key_Hangul_Jeonja, vk::Junja},
    {Qt::Key_Hangul_End, vk::Final},
    {Qt::Key_Hangul_Hanja, vk::Hanja},
    {Qt::Key_Kanji, vk::Hanja},
    {Qt::Key_Henkan, vk::Convert},
    {Qt::Key_Muhenkan, vk::NonConvert},
    // Browser and media keys.
    {Qt::Key_Back, vk::BrowserBack},
    {Qt::Key_Forward, vk::BrowserForward},
    {Qt::Key_Refresh, vk::BrowserRefresh},
    {Qt::Key_Stop, vk::BrowserStop},
    {Qt::Key_Search, vk::BrowserSearch},
    {Qt::Key_Favorites, vk::BrowserFavorites},
    {Qt::Key_HomePage, vk::BrowserHome},
    {Qt::Key_VolumeMute, vk::VolumeMute},
    {Qt::Key_VolumeDown, vk::VolumeDown},
    {Qt::Key_VolumeUp, vk::VolumeUp},
    {Qt::Key_MediaNext, vk::MediaNextTrack},
    {Qt::Key_MediaPrevious, vk::MediaPrevTrack},
    {Qt::Key_MediaStop, vk::MediaStop},
    {Qt::Key_MediaPlay, vk::MediaPlayPause},
    {Qt::Key_MediaTogglePlayPause, vk::MediaPlayPause},
    {Qt::Key_LaunchMail, vk::LaunchMail},
    // Punctuation: both characters of a US key give its code.
    {Qt::Key_Semicolon, vk::Oem1},
    {Qt::Key_Colon, vk::Oem1},
    {Qt::Key_Equal, vk::OemPlus},
    {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Less, vk::OemComma},
    {Qt::Key_Underscore, vk::OemMinus},
    {Qt::Key_Period, vk::OemPeriod},
    {Qt::Key_Greater, vk::OemPeriod},
    {Qt::Key_Question, vk::Oem2},
    {Qt::Key_QuoteLeft, vk::Oem3},
    {Qt::Key_AsciiTilde, vk::Oem3},
    {Qt::Key_BracketLeft, vk::Oem4},
    {Qt::Key_BraceLeft, vk::Oem4},
    {Qt::Key_Backslash, vk::Oem5},
    {Qt::Key_Bar, vk::Oem5},
    {Qt::Key_BracketRight, vk::Oem6},
    {Qt::Key_BraceRight, vk::Oem6},
    {Qt::Key_Apostrophe, vk::Oem7},
    {Qt::Key_QuoteDbl, vk::Oem7},
    // Shifted digits of a US keyboard give the digit's key.
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_ParenLeft, '9'},
};

// Keys whose code depends on whether they sit on the keypad.
struct SplitKeyRow {
    int key;
    uint8_t mainVk;
    uint8_t keypadVk;
};

// Either column ends the lookup, so a row for one of these keys in kQtKeys would never be reached.
constexpr SplitKeyRow kSplitKeys[] = {
    {Qt::Key_Asterisk, '8', vk::Multiply},  // Shift+8, or keypad multiply
    {Qt::Key_Plus, vk::OemPlus, vk::Add},
    {Qt::Key_Minus, vk::OemMinus, vk::Subtract},
    {Qt::Key_Slash, vk::Oem2, vk::Divide},
};

// On the keypad the comma is the separator key and the period the decimal key.
constexpr QtKeyRow kKeypadOnlyKeys[] = {
    {Qt::Key_Comma, vk::Separator},
    {Qt::Key_Period, vk::Decimal},
};

// Windows has codes for F1 to F24 only; higher Qt function keys fall through every step and give
// nothing.
constexpr int kFunctionKeyCount = 24;

}  // namespace

// Shift is not looked at: a shifted character arrives as a Qt key of its own, so Key_Exclam finds
// the 1 key through its table row.
std::optional<uint32_t> VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);

    // Key_7 gives Numpad0 + 7 with the keypad flag and 0x37 without it.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const uint32_t digit = static_cast<uint32_t>(key - Qt::Key_0);
        return keypad ? vk::Numpad0 + digit : uint32_t{'0'} + digit;
    }
    // Qt has one key code per letter whatever the case, and Windows uses the capital's ASCII code:
    // Key_C is 'A' + 2, 0x43.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return uint32_t{'A'} + static_cast<uint32_t>(key - Qt::Key_A);
    }
    // Relies on both sides numbering these keys without gaps: Key_F10 is 9 past Key_F1 and gives
    // 0x79, the vk::F10 that TranslateKeyEvent tests for.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeyCount) {
        return vk::F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    }
    // Has to come before the kQtKeys search, whose Pause row ignores Ctrl and would give
    // vk::Pause.
    if (key == Qt::Key_Pause && modifiers.testFlag(Qt::ControlModifier)) {
        return vk::Cancel;
    }
    for (const SplitKeyRow &row : kSplitKeys) {
        if (row.key == key) {
            return keypad ? row.keypadVk : row.mainVk;
        }
    }
    // Has to run before kQtKeys, where comma and period also have rows, for the main keys. Other
    // keypad keys, such as Enter, match nothing here and go on to that table.
    if (keypad) {
        for (const QtKeyRow &row : kKeypadOnlyKeys) {
            if (row.key == key) {
                return row.vk;
            }
        }
    }
    for (const QtKeyRow &row : kQtKeys) {
        if (row.key == key) {
            return row.vk;
        }
    }
    // VirtualKeyOfEvent turns this empty result into vk::NoMapping, so an unknown key still yields
    // a message.
    return std::nullopt;
}
