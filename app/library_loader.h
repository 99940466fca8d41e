// Loading Dovrane by file name from the program's own directory, and looking
// up its exports by name. One small file per platform.
#ifndef VELORIN_LIBRARY_LOADER_H
#define VELORIN_LIBRARY_LOADER_H

#include <string>

using LibraryHandle = void *;

// Loads fileName from directory (an absolute path) and nowhere else; nullptr on failure.
LibraryHandle LoadLibraryFromDirectory(const std::string &directory, const char *fileName);

// The address of an export, or nullptr when the library has none of that name.
void *FindLibraryExport(LibraryHandle library, const char *name);

void FreeLibraryHandle(LibraryHandle library);

#endif
