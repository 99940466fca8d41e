// The nine clickable regions of the main window: six key label boxes (in the
// order of the keys in the remote's data) and three buttons. Also the
// program's working copy of the six key assignments.
#ifndef VELORIN_KEY_SLOTS_H
#define VELORIN_KEY_SLOTS_H

#include "key_code.h"
#include "res/slot_layout.h"
#include "win32_names.h"  // RECT, POINT

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A loaded slot picture; each front end defines it (it wraps a platform image).
struct SlotBitmap;

// Frees a slot picture the way the front end that loaded it says: the table
// cannot, since only the front end knows what a SlotBitmap holds. Whoever
// makes a picture hands its own destroy function along with it.
struct SlotBitmapDeleter {
    void (*destroy)(SlotBitmap *bitmap) = nullptr;
    void operator()(SlotBitmap *bitmap) const { destroy(bitmap); }
};
using SlotBitmapPtr = std::unique_ptr<SlotBitmap, SlotBitmapDeleter>;

struct KeySlot {
    uint8_t nKind;
    RECT rcArea;
    int32_t bPressed;
    uint32_t nBitmapId;
    uint32_t nPressedBitmapId;
    SlotBitmapPtr pBitmap;  // null until the window loads its pictures
    SlotBitmapPtr pPressedBitmap;
    KeyCode keyCode;
    std::string strLabel;
};

extern std::array<KeySlot, kSlotCount> g_KeySlots;

// Index of the first slot whose area holds the point (left/top inclusive,
// right/bottom exclusive), or -1.
int HitTestSlot(POINT point);

// The fixed starting values of the nine slots: no pictures, empty keys.
std::array<KeySlot, kSlotCount> InitialKeySlots();

// Gives every slot its two pictures: `load` makes the first picture of an id,
// `share` another slot's copy of one made already, so that the slots showing
// one picture (the six key boxes) hold it once. A second call replaces the
// pictures; the first ones go with the old pointers.
void AssignSlotPictures(const std::function<SlotBitmapPtr(uint32_t id)> &load,
                        const std::function<SlotBitmapPtr(const SlotBitmap &loaded)> &share);

// Puts every slot back to its fixed starting values, freeing its pictures
// (for tests and a new window).
void ResetKeySlots();

#endif
