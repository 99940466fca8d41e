// The key combinations that arrive at the window while no key box is selected:
// a remote's key reaches the computer as ordinary presses and releases (its
// modifiers, then its key), and so does a person typing. Each completed
// combination comes out as the KeyCode a box would hold for it, so that the
// window can show which box holds it.
//
// The key goes through the same conversion as key capture (AccelToKeyCode of
// the ACCEL that the held Ctrl, Shift and Alt and the key's virtual-key code
// make), so a left or right modifier, a keypad key and so on come out as they
// were stored. Beyond what capture can record, a held Windows key adds its
// bit to any key (a remote stores Windows+B as KC_WIN with B's usage), and
// modifiers pressed and released with no other key in between (a remote key
// that sends Ctrl alone, or the Windows key) arrive when the last of them
// goes up.
#ifndef VELORIN_ARRIVING_COMBINATION_H
#define VELORIN_ARRIVING_COMBINATION_H

#include "key_code.h"
#include "key_message.h"

#include <cstdint>
#include <optional>

class ArrivingCombination {
public:
    // Takes one key message; the KeyCode of the combination it completed, if
    // any. A key without a KeyTable row (usage 0) completes none: no box can
    // hold it.
    std::optional<KeyCode> Feed(const KeyMessage &msg);
    // Forgets the keys held: key messages stopped reaching the window for a
    // while (capture took them, or another window had the keyboard).
    void Reset();

private:
    uint8_t m_held = 0;  // KC_ bits of the modifiers down now
    uint8_t m_chord = 0;  // KC_ bits of every modifier down since none was
    bool m_keyInChord = false;  // another key went down while they were held
};

#endif
