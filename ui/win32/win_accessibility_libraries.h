// Active Accessibility's functions, loaded from the system folder the first
// time a screen reader asks the window for its object. Most starts have no
// screen reader: they load neither oleacc nor COM.
#ifndef VELORIN_WIN_ACCESSIBILITY_LIBRARIES_H
#define VELORIN_WIN_ACCESSIBILITY_LIBRARIES_H

#include "win32_names.h"

#include <oleacc.h>

struct AccessibilityLibraries {
    decltype(&::LresultFromObject) lresultFromObject;
    decltype(&::AccessibleObjectFromWindow) accessibleObjectFromWindow;
    decltype(&::CoDisconnectObject) coDisconnectObject;
    decltype(&::SysAllocStringLen) sysAllocStringLen;
};

// The functions, with COM started on the calling thread (the window's, for
// the rest of the process's life); null when a library or a function is
// missing or COM would not start. Loaded once; later calls answer at once.
const AccessibilityLibraries *LoadAccessibilityLibraries();

#endif
