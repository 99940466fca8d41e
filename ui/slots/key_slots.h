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
#include <string>

// A loaded slot picture; the window defines it (it wraps a platform image).
struct SlotBitmap;

struct KeySlot {
    uint8_t nKind;
    RECT rcArea;
    int32_t bPressed;
    uint32_t nBitmapId;
    uint32_t nPressedBitmapId;
    SlotBitmap *pBitmap;  // owned; deleted by the main window
    SlotBitmap *pPressedBitmap;  // owned; deleted by the main window
    KeyCode keyCode;
    std::string strLabel;
};

extern std::array<KeySlot, kSlotCount> g_KeySlots;

// Index of the first slot whose area holds the point (left/top inclusive,
// right/bottom exclusive), or -1.
int HitTestSlot(POINT point);

// Puts every slot back to its fixed starting values (for tests and a new window).
void ResetKeySlots();

#endif
