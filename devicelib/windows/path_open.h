// Opening a HID interface by its device path.
#ifndef DOVRANE_WINDOWS_PATH_OPEN_H
#define DOVRANE_WINDOWS_PATH_OPEN_H

#include "unique_handle.h"

#include <string>

namespace dovrane::windows {

// CreateFileA on path, shared for reading and writing, with the access and
// flags given; a path too long for the ANSI function goes through
// CreateFileW. An empty handle on failure, GetLastError telling why.
UniqueHandle OpenDevicePath(const std::string &path, DWORD access, DWORD flags);

// Query only: no read or write access is asked, so any HID interface opens,
// keyboards and mice included.
inline UniqueHandle OpenForQueryOnly(const std::string &path)
{
    return OpenDevicePath(path, 0, 0);
}

// Read and write, for overlapped reports.
inline UniqueHandle OpenForOverlappedIo(const std::string &path)
{
    return OpenDevicePath(path, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
}

}  // namespace dovrane::windows

#endif
