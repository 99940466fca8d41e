// What a screen reader is told about the nine regions: each is a button named
// by what it is. A box reads "Key 2, Forward: F5" (its key's number on the
// remote, what the key shows on the connected model's picture, and its
// combination); a button reads its caption. No Qt, no Win32.
#ifndef VELORIN_ACCESSIBLE_TEXT_H
#define VELORIN_ACCESSIBLE_TEXT_H

#include "key_slots.h"

#include <array>
#include <string>

// The caption on a button's picture ("Save to Remote"); empty for a box.
std::string ButtonText(int region);

// What the key of a box shows on the model's picture ("Forward"); empty with
// no remote (display state DISPLAY_NO_DEVICE) and for a button.
std::string KeyFunctionName(int slot, int displayState);

// The accessible name of a region. A box with an empty combination reads
// "Key 1, Down: empty".
std::string RegionAccessibleName(int region, int displayState, const std::array<KeySlot, kSlotCount> &slots);

// The accessible window's own name is its title; the description says how to
// use it from the keyboard.
extern const char kWindowAccessibleDescription[];

// The nine names as a front end last announced them. The core refreshes it
// after every change and tells its host which names moved.
struct AccessibleNames {
    std::array<std::string, kSlotCount> names;
    bool known = false;  // false until the first refresh: every name is new
};

#endif
