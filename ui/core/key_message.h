// A keyboard message as the key capture sees it: one of the four Win32 kinds,
// the Windows virtual-key code, and whether the key was already down.
#ifndef VELORIN_KEY_MESSAGE_H
#define VELORIN_KEY_MESSAGE_H

#include <cstdint>

constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;

struct KeyMessage {
    uint32_t message;    // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    uint32_t vk;         // Windows virtual-key code (wParam)
    bool alreadyDown;    // bit 30 of lParam: an auto-repeated press
};

#endif
