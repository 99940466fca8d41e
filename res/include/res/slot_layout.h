// Where the nine clickable regions of the main window lie: six key label boxes
// (in the order of the keys in the remote's data) and three buttons, in client
// pixels of the 600 x 400 window. The window's slot table starts from these
// areas, and the artwork is drawn to fit them. No Qt.
#ifndef VELORIN_SLOT_LAYOUT_H
#define VELORIN_SLOT_LAYOUT_H

#include "win32_names.h"  // RECT

#include <array>
#include <cstdint>

constexpr uint8_t SLOT_KEY = 1;
constexpr uint8_t SLOT_BUTTON = 2;

constexpr int SLOT_DEFAULTS = 6;
constexpr int SLOT_LOAD = 7;
constexpr int SLOT_SAVE = 8;
constexpr int kSlotCount = 9;

// The fixed layout, left/top inclusive and right/bottom exclusive. Each area is
// exactly the size of its bitmaps: 182 x 31 for a key box, 151 x 28 for a button.
// The key slots follow the order of the keys in the remote's data, not the order
// on screen.
constexpr std::array<RECT, kSlotCount> kSlotAreas{{
    {375, 160, 557, 191},
    {375, 92, 557, 123},
    {25, 160, 207, 191},
    {25, 92, 207, 123},
    {375, 228, 557, 259},
    {25, 228, 207, 259},
    {33, 368, 184, 396},  // restore defaults
    {222, 368, 373, 396},  // load
    {407, 368, 558, 396},  // save
}};

#endif
