// A test's hand on the running Velorin.exe from inside the same wine prefix:
// "close" posts WM_CLOSE to its main window, as the close box does.
// Exit status: 0 when done, 2 when no main window runs, 64 on a bad command.
#include "win32_names.h"

#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 2 || std::strcmp(argv[1], "close") != 0)
        return 64;
    HWND window = FindWindowA("VelorinMainWindow", nullptr);
    if (!window)
        return 2;
    return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}
