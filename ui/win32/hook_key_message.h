// Key records from the low-level keyboard hook, turned into the key messages
// that key capture reads. The hook sees a key before the desktop does (Alt+Tab,
// the Windows key, Ctrl+Esc), but its records differ from a window's key
// messages: they name the left or right Shift, Ctrl or Alt, and they carry no
// repeat bit, so which keys are down is kept here.
#ifndef VELORIN_HOOK_KEY_MESSAGE_H
#define VELORIN_HOOK_KEY_MESSAGE_H

#include "key_message.h"
#include "win32_names.h"

#include <bitset>
#include <functional>
#include <optional>

// Which keys are down as the hook saw them, which of those the rest of the
// system saw go down (their press was handed on, or they were already down
// when the hook came in), and which keys the hook has had a record of.
struct HookKeysDown {
    std::bitset<256> down;
    std::bitset<256> handedOnDown;
    std::bitset<256> recorded;
};

// The key message a hook record stands for: the kind the hook's wParam names,
// the virtual key a window would be given (VK_SHIFT, VK_CONTROL, VK_MENU for
// either side) and the already-down bit from `wasDown`. None for anything but
// the four key messages.
std::optional<KeyMessage> KeyMessageFromHookRecord(WPARAM wParam, const KBDLLHOOKSTRUCT &record, bool wasDown);

// Feeds one hook record to `capture` (true when capture took the key) and
// keeps `keys` up to date. Returns true when the hook swallows the record, so
// that nothing else (the desktop, the window's own handling) sees it: a press
// capture took, and the release of a key whose press was swallowed. A release
// whose press the rest of the system saw is handed on even when capture took
// it, so that no key stays down for the desktop.
bool FeedHookRecord(HookKeysDown &keys, WPARAM wParam, const KBDLLHOOKSTRUCT &record,
                    const std::function<bool(const KeyMessage &)> &capture);

// Notes the keys that the system holds down as the hook comes in, asking
// `isHeld` for each virtual key once the hook is in: a release that goes by
// meanwhile then either went by first (the key reads as up) or comes through
// the hook. A key the hook has had a record of keeps the hook's account,
// which is the newer one.
void NoteKeysHeld(HookKeysDown &keys, const std::function<bool(int vk)> &isHeld);

#endif
