// Turns Qt key events into the Windows key messages that the key capture reads:
// the message kind, the virtual-key code and the already-down bit.
#ifndef VELORIN_KEY_EVENT_TRANSLATE_H
#define VELORIN_KEY_EVENT_TRANSLATE_H

#include "key_message.h"

#include <QKeyEvent>

#include <optional>

class XkbKeymapNames;

// What a key event's native fields hold on the running platform.
enum class KeyEventSource {
    Windows,  // nativeVirtualKey() is the Windows virtual-key code
    Xkb,  // xcb and Wayland: nativeVirtualKey() is the X11 keysym,
        // nativeScanCode() the XKB keycode (evdev code + 8)
    QtKeyOnly  // no native key (offscreen and others): only QKeyEvent::key()
};

// The source for this build and the running Qt platform plugin.
KeyEventSource CurrentKeyEventSource();

// The message a Windows window would get for this event, or nothing for events
// that Windows does not send: anything but a key press or release, and Qt's
// auto-repeated releases (X11 reports a held key as release/press pairs, Windows
// as repeated presses only).
//
// - Kind: WM_SYSKEYDOWN/WM_SYSKEYUP when Ctrl is not held and Alt is (including
//   Alt's own press and release) or the key is F10; WM_KEYDOWN/WM_KEYUP otherwise.
// - alreadyDown: an auto-repeated press; always set on a release, as Windows sets
//   bit 30 on every key-up.
// - vk: a key that none of the tables knows gets vk::NoMapping (0xFF), which has
//   no key table row, so it is captured like any key without a name.
//
// The main row's digit keys are read by position (Shift+1 is the 1 key on any
// layout): given the keymap the keys were typed with (Wayland), where it names
// the event's keycode as a digit key, and nowhere while it is not known; without
// one (X11, whose keymaps use the standard evdev keycodes), where the keycode is
// one of evdev's digit keys. Every other key, and every key of a keymap that is
// not a standard one, is read by its key symbol.
std::optional<KeyMessage> TranslateKeyEvent(const QKeyEvent &event, KeyEventSource source = CurrentKeyEventSource(),
                                            const XkbKeymapNames *keymap = nullptr);

// The virtual-key code alone (same rules as above).
uint32_t VirtualKeyOfEvent(const QKeyEvent &event, KeyEventSource source, const XkbKeymapNames *keymap = nullptr);

#endif
