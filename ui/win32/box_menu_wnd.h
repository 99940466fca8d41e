// The context menu of a key label box, opened by a right click on the box or
// by the Menu key or Shift+F10 while the box has the focus. Its one entry,
// "Choose key…", opens the key picker for the box.
#ifndef VELORIN_BOX_MENU_WND_H
#define VELORIN_BOX_MENU_WND_H

#include "win32_names.h"

// Shows the menu at `screen` over `owner` until it is closed; true when
// "Choose key…" was chosen.
bool ShowBoxMenu(HWND owner, POINT screen);

#endif
