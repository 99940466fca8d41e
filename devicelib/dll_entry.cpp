// The library's entry point on Windows. Loading and unloading need nothing
// beyond what the runtime does for static objects, so every reason reports
// success.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
