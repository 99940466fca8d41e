// The common controls library (version 6, the manifest's), loaded when the
// first dialog opens instead of at start: the main window is a class of its
// own and needs none of it.
#ifndef VELORIN_COMMON_CONTROLS_H
#define VELORIN_COMMON_CONTROLS_H

#include "win32_names.h"

#include <commctrl.h>

struct CommonControls {
    decltype(&::SetWindowSubclass) setWindowSubclass;
    decltype(&::RemoveWindowSubclass) removeWindowSubclass;
    decltype(&::DefSubclassProc) defSubclassProc;
};

// The library loaded, its standard classes registered, its subclassing
// functions bound; null when any is missing. Loaded once; later calls answer at once.
const CommonControls *LoadCommonControls();

#endif
