// What a screen reader is told about the nine regions: each is a button named
// by what it is. A box reads "Key 2, Forward: F5" (its key's number on the
// remote, what the key shows on the connected model's picture, and its
// combination); a button reads its caption. No Qt, no Win32.
#ifndef VELORIN_ACCESSIBLE_TEXT_H
#define VELORIN_ACCESSIBLE_TEXT_H

#include "key_slots.h"

#include <array>
#include <string>
#include <vector>

// The caption on a button's picture ("Save to Remote"); empty for a box.
std::string ButtonText(int region);

// What the key of a box shows on the model's picture ("Forward"); empty with
// no remote (display state DISPLAY_NO_DEVICE) and for a button.
std::string KeyFunctionName(int slot, int displayState);

// The accessible name of a region. A box with an empty combination reads
// "Key 1, Down: empty".
std::string RegionAccessibleName(int region, int displayState, const std::array<KeySlot, kSlotCount> &slots);

// What the key of the remote named in English ("Down") is called in the
// user's language.
std::string RemoteKeyName(const std::string &name);

// A box's label as the window shows it: "Unknown" or a combination with its
// keys' names in the user's language.
std::string LabelText(const std::string &label);

// What a screen reader says when keys of the remote answer an arriving
// combination: "Down key: Page Down", "Up key and Pause key: B". The key
// names are the English ones of the model's picture; the label is a box's.
std::string ArrivingAnnouncement(const std::vector<std::string> &keyNames, const std::string &label);

// The name of the one action a region has (Win32's default action).
extern const char kPressActionName[];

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
