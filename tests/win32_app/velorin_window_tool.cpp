// A test's hand on the running Velorin.exe from inside the same wine prefix:
//   close  posts WM_CLOSE to its main window, as the close box does;
//   box    waits up to 60 s for a message box captioned "Velorin", prints its
//          text on a line of its own, presses its first button (OK or Yes)
//          and waits for the box to go.
// Exit status: 0 when done, 2 when there is no such window, 64 on a bad command.
#include "win32_names.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kBoxWaitMs = 60000;
constexpr int kPollMs = 100;

BOOL CALLBACK CollectStaticText(HWND child, LPARAM found)
{
    char className[32];
    char text[512];
    GetClassNameA(child, className, sizeof className);
    // The box's text is its one static control with text; the icon's has none.
    if (lstrcmpiA(className, "Static") == 0 &&
        SendMessageA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)) > 0) {
        *reinterpret_cast<std::string *>(found) = text;
        return FALSE;
    }
    return TRUE;
}

int Close()
{
    HWND window = FindWindowA("VelorinMainWindow", nullptr);
    if (!window) return 2;
    return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int AnswerBox()
{
    HWND box = nullptr;
    for (int waited = 0; !box && waited < kBoxWaitMs; waited += kPollMs) {
        box = FindWindowA("#32770", "Velorin");
        if (!box) Sleep(kPollMs);
    }
    if (!box) return 2;
    std::string text;
    EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    // An OK-only box ends on IDOK; a Yes/No box has no OK and takes IDYES.
    const WPARAM button = GetDlgItem(box, IDOK) ? IDOK : IDYES;
    if (!PostMessageA(box, WM_COMMAND, button, 0)) return 1;
    // Gone before the next look, so that a following box is not taken for this one.
    for (int waited = 0; IsWindow(box) && waited < kBoxWaitMs; waited += kPollMs)
        Sleep(kPollMs);
    return IsWindow(box) ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "close") == 0) return Close();
    if (argc == 2 && std::strcmp(argv[1], "box") == 0) return AnswerBox();
    return 64;
}
