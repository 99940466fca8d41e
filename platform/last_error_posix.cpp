/*
 * Serves the last-error functions from errno, which a later library call may change.
 */
#include "last_error.h"

#include <cerrno>
#include <cstring>

int CaptureLastError()
{
    return errno;
}

void SetPlatformLastError(int value)
{
    errno = value;
}

int DeviceMissingError()
{
    return ENODEV;
}

std::string LastErrorText(int value)
{
    return std::strerror(value);
}
