// The library's entry point. Loading and unloading need nothing beyond what
// the runtime does for static objects, so every reason reports success.
#ifdef _WIN32
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
