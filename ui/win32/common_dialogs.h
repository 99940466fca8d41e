// The Open and Save As dialogs' library, loaded the first time a profile is
// imported or exported: comdlg32 brings in the shell and the printing system
// (and through it the system's printing client), which a start does not need.
#ifndef VELORIN_COMMON_DIALOGS_H
#define VELORIN_COMMON_DIALOGS_H

#include "win32_names.h"

#include <commdlg.h>

struct CommonDialogs {
    decltype(&::GetOpenFileNameW) getOpenFileName;
    decltype(&::GetSaveFileNameW) getSaveFileName;
};

// The two dialogs' functions; null when the library or one is missing.
// Loaded once; later calls answer at once.
const CommonDialogs *LoadCommonDialogs();

#endif
