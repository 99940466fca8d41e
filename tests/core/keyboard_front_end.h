// What a front end does with one key press or release: capture sees it
// first; what capture hands on goes to the dialog's keys (focus, buttons).
#ifndef VELORIN_TESTS_KEYBOARD_FRONT_END_H
#define VELORIN_TESTS_KEYBOARD_FRONT_END_H

#include "velorin_dlg_core.h"

#include <cstdint>

enum class KeyRoute {
    Captured,  // key capture took it
    DialogKey,  // focus moved or a button ran
    HandedOn,  // neither: the dialog's own handling (Enter and Esc end it)
};

inline KeyRoute SendKey(CVelorinDlgCore &core, uint32_t message, uint32_t vk, bool shiftHeld = false,
                        bool repeat = false)
{
    const KeyMessage msg{message, vk, repeat};
    if (core.PreTranslateMessage(msg)) return KeyRoute::Captured;
    if (core.OnDialogKey(msg, shiftHeld)) return KeyRoute::DialogKey;
    return KeyRoute::HandedOn;
}

// A press and its release, as a tap on the key.
inline KeyRoute TapKey(CVelorinDlgCore &core, uint32_t vk, bool shiftHeld = false)
{
    const KeyRoute route = SendKey(core, WM_KEYDOWN, vk, shiftHeld);
    SendKey(core, WM_KEYUP, vk, shiftHeld);
    return route;
}

#endif
