#include "qt_key_to_vk.h"

#include "virtual_keys.h"

namespace {

struct QtKeyRow {
    int key;
    uint8_t vk;
};

// Keys whose code is the same on and off the keypad.
constexpr QtKeyRow kQtKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},
    {Qt::Key_Mode_switch, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Select, 0x29},
    {Qt::Key_Execute, 0x2B},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_SysReq, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Cancel, 0x03},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // Input-method keys.
    {Qt::Key_Kana_Lock, 0x15},
    {Qt::Key_Kana_Shift, 0x15},
    {Qt::Key_Hiragana_Katakana, 0x15},
    {Qt::Key_Hangul, 0x15},
    {Qt::Key_Hangul_Jeonja, 0x17},
    {Qt::Key_Hangul_End, 0x18},
    {Qt::Key_Hangul_Hanja, 0x19},
    {Qt::Key_Kanji, 0x19},
    {Qt::Key_Henkan, 0x1C},
    {Qt::Key_Muhenkan, 0x1D},
    // Browser and media keys.
    {Qt::Key_Back, 0xA6},
    {Qt::Key_Forward, 0xA7},
    {Qt::Key_Refresh, 0xA8},
    {Qt::Key_Stop, 0xA9},
    {Qt::Key_Search, 0xAA},
    {Qt::Key_Favorites, 0xAB},
    {Qt::Key_HomePage, 0xAC},
    {Qt::Key_VolumeMute, 0xAD},
    {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},
    {Qt::Key_MediaNext, 0xB0},
    {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaPlay, 0xB3},
    {Qt::Key_MediaTogglePlayPause, 0xB3},
    {Qt::Key_LaunchMail, 0xB4},
    // Punctuation: both characters of a US key give its code.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
    // Shifted digits of a US keyboard give the digit's key.
    {Qt::Key_ParenRight, 0x30},
    {Qt::Key_Exclam, 0x31},
    {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_Ampersand, 0x37},
    {Qt::Key_ParenLeft, 0x39},
};

// Keys whose code depends on whether they sit on the keypad.
struct SplitKeyRow {
    int key;
    uint8_t mainVk;
    uint8_t keypadVk;
};

constexpr SplitKeyRow kSplitKeys[] = {
    {Qt::Key_Asterisk, 0x38, 0x6A},  // Shift+8, or keypad multiply
    {Qt::Key_Plus, 0xBB, 0x6B},
    {Qt::Key_Minus, 0xBD, 0x6D},
    {Qt::Key_Slash, 0xBF, 0x6F},
};

// On the keypad the comma is the separator key and the period the decimal key.
constexpr QtKeyRow kKeypadOnlyKeys[] = {
    {Qt::Key_Comma, 0x6C},
    {Qt::Key_Period, 0x6E},
};

constexpr uint32_t kVkKeypad0 = 0x60;
constexpr uint32_t kVkF1 = 0x70;
constexpr int kFunctionKeyCount = 24;

}  // namespace

std::optional<uint32_t> VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);

    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const uint32_t digit = static_cast<uint32_t>(key - Qt::Key_0);
        return keypad ? kVkKeypad0 + digit : uint32_t{'0'} + digit;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return uint32_t{'A'} + static_cast<uint32_t>(key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeyCount) {
        return kVkF1 + static_cast<uint32_t>(key - Qt::Key_F1);
    }
    if (key == Qt::Key_Pause && modifiers.testFlag(Qt::ControlModifier)) {
        return vk::Cancel;
    }
    for (const SplitKeyRow &row : kSplitKeys) {
        if (row.key == key) {
            return keypad ? row.keypadVk : row.mainVk;
        }
    }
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
    return std::nullopt;
}
