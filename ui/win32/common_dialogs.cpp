/*
 * Binds the two comdlg32 functions once into a static table; a failure is kept too, so later calls
 * also return null.
 */
#include "common_dialogs.h"

#include "system_library.h"

const CommonDialogs *LoadCommonDialogs()
{
    static CommonDialogs dialogs{};
    static const bool loaded = [] {
        HMODULE library = LoadSystemLibrary(L"comdlg32.dll");
        return BindExport(library, "GetOpenFileNameW", dialogs.getOpenFileName) &&
               BindExport(library, "GetSaveFileNameW", dialogs.getSaveFileName);
    }();
    return loaded ? &dialogs : nullptr;
}
