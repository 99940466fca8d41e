// The key picker: for a combination that cannot be typed (one the system or
// the desktop keeps, a key the keyboard lacks), the user ticks Ctrl, Shift and
// Alt and picks a key from the key table's names. The result is stored as if
// it had been typed: the same label text and the same KeyCode. Also which
// regions offer the picker in their context menu. No Qt, no Win32.
#ifndef VELORIN_KEY_PICKER_H
#define VELORIN_KEY_PICKER_H

#include "key_code.h"
#include "win32_names.h"  // POINT

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The context menu entry of a key box (UTF-8: the ellipsis is U+2026).
extern const char kChooseKeyMenuText[];
// The picker dialog's title and the captions of its controls.
extern const char kPickerTitle[];
extern const char kPickerSearchLabel[];

// What the picker's controls hold: the three checkboxes and the picked key
// (its virtual-key code; 0: no key, the modifiers alone).
struct PickedCombination {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    uint16_t vk = 0;
    bool operator==(const PickedCombination &) const = default;
};

// One entry of the list: a key table name and the row's virtual-key code.
struct PickerKey {
    const char *name;
    uint16_t vk;
};

// Every key table name once, in table order ("Windows key" once, as the left
// Windows key; Ctrl, Shift and Alt are there too and pick the modifier, as
// holding them while typing does).
const std::vector<PickerKey> &PickerKeys();

// The entries whose name contains the search text, ignoring case and the
// spaces around it; all of them for an empty search.
std::vector<PickerKey> FilterPickerKeys(std::string_view search);

// The working combination that typing it leaves behind: modifiers as flags;
// a key with FVIRTKEY, except Ctrl, Shift and Alt, which are flags.
ACCEL PickedAccel(const PickedCombination &picked);
// Its label text and KeyCode, as capture would store them.
std::string PickedText(const PickedCombination &picked);
KeyCode PickedKeyCode(const PickedCombination &picked);
// What the picker starts from for a box holding this KeyCode (as a label
// decoded from the remote reads it; bits the picker cannot show are dropped).
PickedCombination PickedFromKeyCode(KeyCode code);
// Whether the OK button has something to store: a key or a modifier.
bool IsPickable(const PickedCombination &picked);

// Whether a region's context menu offers "Choose key…": the six boxes, while
// a remote's picture shows them. The buttons and the space between the
// regions have no box menu (the window's own menu is offered there).
bool OffersChooseKey(int region, int displayState);
// The box whose menu a right click at this point opens, or -1 (then the
// window's menu is the one to show).
int BoxMenuRegionAt(POINT point, int displayState);
// Whether a key press opens the focused box's menu: the Menu key, or F10 with
// only Shift held (modifierFlags: the ACCEL flags of the held Ctrl, Shift, Alt).
bool IsBoxMenuKey(uint32_t vk, uint8_t modifierFlags);

#endif
