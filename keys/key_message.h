// A keyboard message as the key capture sees it: one of the four Win32 kinds,
// the Windows virtual-key code, and whether the key was already down.
#ifndef VELORIN_KEY_MESSAGE_H
#define VELORIN_KEY_MESSAGE_H

#include "win32_names.h"  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP

#include <cstdint>

struct KeyMessage {
    uint32_t message;  // WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP
    uint32_t vk;  // Windows virtual-key code (wParam)
    bool alreadyDown;  // bit 30 of lParam: an auto-repeated press
};

#endif
