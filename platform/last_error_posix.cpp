#include "last_error.h"

#include <cerrno>

int CaptureLastError()
{
    return errno;
}

void SetPlatformLastError(int value)
{
    errno = value;
}
