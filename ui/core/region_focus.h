// Keyboard focus over the window's nine regions: the six key label boxes and
// the three buttons. The focused region is the selected slot (m_nSelSlot):
// focusing a box selects it and arms capture as a click on it does, focusing
// a button ends capture without pressing the button. No Qt, no Win32.
#ifndef VELORIN_REGION_FOCUS_H
#define VELORIN_REGION_FOCUS_H

#include "res/slot_layout.h"

#include <array>

// Tab order: reading order on screen (rows from the top, left before right),
// then the three buttons from left to right. Slot indices follow the remote's
// data, not the screen, hence the table.
// The focus mark is drawn this far outside the focused region's area.
constexpr int kFocusMarkMargin = 3;

constexpr std::array<int, kSlotCount> kFocusOrder{3, 1, 2, 0, 5, 4, SLOT_DEFAULTS, SLOT_LOAD, SLOT_SAVE};

// Whether a region takes keyboard focus in a display state: the buttons
// always; the boxes only while a remote's picture shows them.
bool RegionTakesFocus(int region, int displayState);

// The region that Tab (or Shift+Tab, backwards) moves to from `from`, wrapping
// round; from -1 (nothing focused) Tab goes to the first region and Shift+Tab
// to the last. -1 only when no region takes focus.
int NextFocusRegion(int from, bool backwards, int displayState);

#endif
