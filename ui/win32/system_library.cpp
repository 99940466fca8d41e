#include "system_library.h"

HMODULE LoadSystemLibrary(const wchar_t *name)
{
    // A side-by-side library (comctl32 version 6, which the manifest names)
    // still comes from the program's activation context first.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}
