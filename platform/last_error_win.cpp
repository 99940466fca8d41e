#include "last_error.h"

#include "win32_names.h"

int CaptureLastError()
{
    return static_cast<int>(GetLastError());
}

void SetPlatformLastError(int value)
{
    SetLastError(static_cast<DWORD>(value));
}
