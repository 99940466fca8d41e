// The Windows virtual-key codes the program names. The key table, the key
// capture and the key translation all take their codes from here.
// Digits and letters have no names: their codes are the characters '0'..'9'
// and 'A'..'Z'.
#ifndef VELORIN_VIRTUAL_KEYS_H
#define VELORIN_VIRTUAL_KEYS_H

#include <cstdint>

namespace vk {
constexpr uint32_t Cancel = 0x03;  // what Ctrl+Break produces
constexpr uint32_t Back = 0x08;  // Backspace
constexpr uint32_t Tab = 0x09;
constexpr uint32_t Clear = 0x0C;
constexpr uint32_t Return = 0x0D;
constexpr uint32_t Shift = 0x10;
constexpr uint32_t Control = 0x11;
constexpr uint32_t Menu = 0x12;  // Alt
constexpr uint32_t Pause = 0x13;
constexpr uint32_t Capital = 0x14;  // Caps Lock
constexpr uint32_t Kana = 0x15;  // also Hangul
constexpr uint32_t Junja = 0x17;
constexpr uint32_t Final = 0x18;
constexpr uint32_t Hanja = 0x19;  // also Kanji
constexpr uint32_t Escape = 0x1B;
constexpr uint32_t Convert = 0x1C;
constexpr uint32_t NonConvert = 0x1D;
constexpr uint32_t Space = 0x20;
constexpr uint32_t Prior = 0x21;  // Page Up
constexpr uint32_t Next = 0x22;  // Page Down
constexpr uint32_t End = 0x23;
constexpr uint32_t Home = 0x24;
constexpr uint32_t Left = 0x25;
constexpr uint32_t Up = 0x26;
constexpr uint32_t Right = 0x27;
constexpr uint32_t Down = 0x28;
constexpr uint32_t Select = 0x29;
constexpr uint32_t Execute = 0x2B;
constexpr uint32_t Snapshot = 0x2C;  // Print Screen
constexpr uint32_t Insert = 0x2D;
constexpr uint32_t Delete = 0x2E;
constexpr uint32_t Help = 0x2F;
constexpr uint32_t LWin = 0x5B;
constexpr uint32_t RWin = 0x5C;
constexpr uint32_t Apps = 0x5D;  // the application (menu) key
// Keypad: Numpad0 .. Numpad0 + 9, then the operators.
constexpr uint32_t Numpad0 = 0x60;
constexpr uint32_t Multiply = 0x6A;
constexpr uint32_t Add = 0x6B;
constexpr uint32_t Separator = 0x6C;
constexpr uint32_t Subtract = 0x6D;
constexpr uint32_t Decimal = 0x6E;
constexpr uint32_t Divide = 0x6F;
// Function keys: F1 .. F1 + 23 (F24).
constexpr uint32_t F1 = 0x70;
constexpr uint32_t F2 = 0x71;
constexpr uint32_t F3 = 0x72;
constexpr uint32_t F4 = 0x73;
constexpr uint32_t F5 = 0x74;
constexpr uint32_t F6 = 0x75;
constexpr uint32_t F7 = 0x76;
constexpr uint32_t F8 = 0x77;
constexpr uint32_t F9 = 0x78;
constexpr uint32_t F10 = 0x79;
constexpr uint32_t F11 = 0x7A;
constexpr uint32_t F12 = 0x7B;
constexpr uint32_t NumLock = 0x90;
constexpr uint32_t Scroll = 0x91;  // Scroll Lock
// Browser and media keys.
constexpr uint32_t BrowserBack = 0xA6;
constexpr uint32_t BrowserForward = 0xA7;
constexpr uint32_t BrowserRefresh = 0xA8;
constexpr uint32_t BrowserStop = 0xA9;
constexpr uint32_t BrowserSearch = 0xAA;
constexpr uint32_t BrowserFavorites = 0xAB;
constexpr uint32_t BrowserHome = 0xAC;
constexpr uint32_t VolumeMute = 0xAD;
constexpr uint32_t VolumeDown = 0xAE;
constexpr uint32_t VolumeUp = 0xAF;
constexpr uint32_t MediaNextTrack = 0xB0;
constexpr uint32_t MediaPrevTrack = 0xB1;
constexpr uint32_t MediaStop = 0xB2;
constexpr uint32_t MediaPlayPause = 0xB3;
constexpr uint32_t LaunchMail = 0xB4;
// Punctuation keys, named by the characters of a US keyboard.
constexpr uint32_t Oem1 = 0xBA;  // ; :
constexpr uint32_t OemPlus = 0xBB;
constexpr uint32_t OemComma = 0xBC;
constexpr uint32_t OemMinus = 0xBD;
constexpr uint32_t OemPeriod = 0xBE;
constexpr uint32_t Oem2 = 0xBF;  // / ?
constexpr uint32_t Oem3 = 0xC0;  // ` ~
constexpr uint32_t Oem4 = 0xDB;  // [ {
constexpr uint32_t Oem5 = 0xDC;  // \ |
constexpr uint32_t Oem6 = 0xDD;  // ] }
constexpr uint32_t Oem7 = 0xDE;  // ' "
constexpr uint32_t ProcessKey = 0xE5;  // a key the input method took
// The 3270 keys.
constexpr uint32_t Attn = 0xF6;
constexpr uint32_t CrSel = 0xF7;
constexpr uint32_t ExSel = 0xF8;
constexpr uint32_t ErEof = 0xF9;
// Windows' own code for a key that has no virtual-key code of its own.
constexpr uint32_t NoMapping = 0xFF;
}  // namespace vk

#endif
