// The platform's last-error value (errno on POSIX, GetLastError on Windows).
// The device check reads it right after a failed open, before any window call
// (repainting through Qt may change errno), so the message shows the open's own code.
#ifndef VELORIN_LAST_ERROR_H
#define VELORIN_LAST_ERROR_H

int CaptureLastError();
// Sets the value CaptureLastError reads next; lets tests stand in for a failed call.
void SetPlatformLastError(int value);

#endif
