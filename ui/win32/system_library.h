// Loading a Windows library only when a feature first needs it, so that
// starting the program maps none of what it brings along (the file dialogs'
// comdlg32, for one, loads the printing system and its network libraries).
#ifndef VELORIN_SYSTEM_LIBRARY_H
#define VELORIN_SYSTEM_LIBRARY_H

#include "win32_names.h"

// A library of the system folder by name (never one beside the program);
// kept for the process's life. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t *name);

// `function` set to the library's export `name`; false (and null) when the
// library or the export is missing.
template <typename Function>
bool BindExport(HMODULE library, const char *name, Function &function)
{
    function = library ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name))) : nullptr;
    return function != nullptr;
}

#endif
