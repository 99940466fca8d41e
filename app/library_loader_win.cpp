/*
 * Wraps the Win32 loader calls, passing module handles and export addresses as void pointers;
 * lookup and release accept a null handle.
 */
#include "library_loader.h"

#include <windows.h>

LibraryHandle LoadLibraryFromDirectory(const std::string &directory, const char *fileName)
{
    // An empty directory would give a path such as "\Dovrane.dll", which starts at the current
    // drive's root.
    if (directory.empty()) return nullptr;
    const std::string path = directory + "\\" + fileName;
    // The application directory and System32 only; never the current directory or PATH.
    return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void *FindLibraryExport(LibraryHandle library, const char *name)
{
    return library ? reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

void FreeLibraryHandle(LibraryHandle library)
{
    if (library) FreeLibrary(static_cast<HMODULE>(library));
}
