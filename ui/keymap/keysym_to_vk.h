// X11 keysyms (what xcb and Wayland report as a key event's native virtual key)
// and XKB keycodes (their native scan code) mapped to Windows virtual-key codes.
// No Qt here: plain tables.
#ifndef VELORIN_KEYSYM_TO_VK_H
#define VELORIN_KEYSYM_TO_VK_H

#include <cstdint>
#include <optional>

// The virtual-key code of a keysym, as a US-layout Windows keyboard would report
// the key that produced it. ctrlHeld turns Pause into the Cancel key (Ctrl+Break).
std::optional<uint32_t> VirtualKeyFromKeysym(uint32_t keysym, bool ctrlHeld);

// The main row's digit keys by position: XKB keycodes 10..19 (evdev KEY_1..KEY_0
// plus 8) give 0x31..0x39 and 0x30 whatever the layout and the Shift state, as
// Windows reports that row. Any other keycode gives nothing.
std::optional<uint32_t> DigitRowVirtualKeyFromXkbKeycode(uint32_t keycode);

#endif
