// The platform's last-error value (errno on POSIX, GetLastError on Windows),
// one file per platform. Dovrane leaves the open's error in it for the
// program; the device check reads it right after a failed open, before any
// window call (repainting through Qt may change errno), so the message shows
// the open's own code.
#ifndef VELORIN_LAST_ERROR_H
#define VELORIN_LAST_ERROR_H

#include <string>

int CaptureLastError();
// Sets the value CaptureLastError reads next; lets tests stand in for a failed call.
void SetPlatformLastError(int value);
// The platform's value for "the device is not there" (ENODEV, ERROR_DEVICE_NOT_CONNECTED).
int DeviceMissingError();
// The platform's own text for a last-error value.
std::string LastErrorText(int value);

#endif
