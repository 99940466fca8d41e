#include "library_loader.h"

#include <dlfcn.h>

LibraryHandle LoadLibraryFromDirectory(const std::string &directory, const char *fileName)
{
    // An absolute path: dlopen searches nothing else, not even the current directory.
    if (directory.empty() || directory.front() != '/') return nullptr;
    const std::string path = directory + "/" + fileName;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void *FindLibraryExport(LibraryHandle library, const char *name)
{
    return library ? dlsym(library, name) : nullptr;
}

void FreeLibraryHandle(LibraryHandle library)
{
    if (library) dlclose(library);
}
