// A test's hand on the running Velorin.exe from inside the same wine prefix:
//   close     posts WM_CLOSE to its main window, as the close box does;
//   minimize  posts the minimise command to its main window, as the title
//             bar's button does (without a window manager there is no frame);
//   restore   restores the main window and brings it to the front, as a
//             second start of the program does;
//   state     prints "minimised" or "normal", the main window's state;
//   box       waits up to 60 s for a message box captioned "Velorin", prints
//             its text on a line of its own, presses its first button (OK or
//             Yes) and waits for the box to go;
//   text      waits as box does and prints the text, leaving the box open for
//             the test to answer with the mouse;
//   row TITLE N       prints the screen point "X Y" in the middle of row N of
//                     the list box of the dialog titled TITLE;
//   rows TITLE        prints the rows of the list box of the dialog titled
//                     TITLE, one a line;
//   find-row TITLE TEXT prints the screen point "X Y" in the middle of the
//                     row whose text is TEXT in that dialog's list box,
//                     scrolled into sight first;
//   button TITLE TEXT prints the middle of that dialog's button labelled TEXT
//                     (checkboxes are buttons too);
//   menu      waits up to 10 s for an open popup menu and prints its
//             entries, one a line (UTF-8, "&" marks as the menu has them),
//             where another process can read them: wine keeps a menu in
//             its own process, so there it prints nothing;
//   checked TITLE TEXT prints "checked" or "clear", the state of that
//                     dialog's checkbox labelled TEXT;
//   dpi N     posts WM_DPICHANGED for a screen of N DPI to the main window, as
//             Windows does when it moves to such a screen (without the suggested
//             rectangle, which cannot cross processes: the window keeps its
//             top left corner).
// Exit status: 0 when done, 1 when a message could not be posted or a box did
// not go, 2 when there is no such window, 64 on a bad command.
#include "win32_names.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kBoxWaitMs = 60000;
constexpr int kPollMs = 100;
constexpr int kNoWindow = 2;
constexpr int kBadCommand = 64;
constexpr char kMainWindowClass[] = "VelorinMainWindow";
constexpr char kDialogClass[] = "#32770";

std::string TextOf(HWND window)
{
    char text[512];
    const LRESULT length = SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

std::string ClassOf(HWND window)
{
    char name[32];
    return GetClassNameA(window, name, sizeof name) > 0 ? std::string(name) : std::string();
}

// The first child of `parent` of window class `className` whose text is
// `text` (any text, even none, when `text` is null).
HWND FindChild(HWND parent, const char *className, const char *text)
{
    struct Search {
        const char *className;
        const char *text;
        HWND found;
    } search{className, text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(param);
            if (lstrcmpiA(ClassOf(child).c_str(), s.className) != 0) return TRUE;
            if (s.text && TextOf(child) != s.text) return TRUE;
            s.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForBox()
{
    HWND box = nullptr;
    for (int waited = 0; !box && waited < kBoxWaitMs; waited += kPollMs) {
        box = FindWindowA(kDialogClass, "Velorin");
        if (!box) Sleep(kPollMs);
    }
    return box;
}

// The box's text is its one static control with text; the icon's has none.
std::string BoxText(HWND box)
{
    std::string text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found) -> BOOL {
            if (lstrcmpiA(ClassOf(child).c_str(), "Static") != 0) return TRUE;
            *reinterpret_cast<std::string *>(found) = TextOf(child);
            return reinterpret_cast<std::string *>(found)->empty();
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

int PrintBoxText(bool answer)
{
    HWND box = WaitForBox();
    if (!box) return kNoWindow;
    std::printf("%s\n", BoxText(box).c_str());
    std::fflush(stdout);
    if (!answer) return 0;
    // An OK-only box ends on IDOK; a Yes/No box has no OK and takes IDYES.
    const WPARAM button = GetDlgItem(box, IDOK) ? IDOK : IDYES;
    if (!PostMessageA(box, WM_COMMAND, button, 0)) return 1;
    // Gone before the next look, so that a following box is not taken for this one.
    for (int waited = 0; IsWindow(box) && waited < kBoxWaitMs; waited += kPollMs)
        Sleep(kPollMs);
    return IsWindow(box) ? 1 : 0;
}

int PostToMainWindow(UINT message, WPARAM wParam)
{
    HWND window = FindWindowA(kMainWindowClass, nullptr);
    if (!window) return kNoWindow;
    return PostMessageA(window, message, wParam, 0) ? 0 : 1;
}

int RestoreMainWindow()
{
    HWND window = FindWindowA(kMainWindowClass, nullptr);
    if (!window) return kNoWindow;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    return SetForegroundWindow(window) ? 0 : 1;
}

int PrintMainWindowState()
{
    HWND window = FindWindowA(kMainWindowClass, nullptr);
    if (!window) return kNoWindow;
    std::printf("%s\n", IsIconic(window) ? "minimised" : "normal");
    return 0;
}

int PrintMiddle(HWND window, RECT rect)
{
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(window, &middle);
    std::printf("%ld %ld\n", static_cast<long>(middle.x), static_cast<long>(middle.y));
    return 0;
}

int PrintListRow(const char *title, int row)
{
    HWND dialog = FindWindowA(kDialogClass, title);
    HWND list = dialog ? FindChild(dialog, "ListBox", nullptr) : nullptr;
    if (!list) return kNoWindow;
    RECT rect;
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return kNoWindow;
    return PrintMiddle(list, rect);
}

HWND DialogList(const char *title)
{
    HWND dialog = FindWindowA(kDialogClass, title);
    return dialog ? FindChild(dialog, "ListBox", nullptr) : nullptr;
}

// Read as UTF-16 into room for twice the length: wine answers another
// process's ANSI LB_GETTEXT with the list's UTF-16 text, which would overrun
// a buffer sized for the ANSI length.
std::string RowText(HWND list, LRESULT row)
{
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) * 2 + 2, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

int PrintRows(const char *title)
{
    HWND list = DialogList(title);
    if (!list) return kNoWindow;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row)
        std::printf("%s\n", RowText(list, row).c_str());
    return 0;
}

int PrintNamedRow(const char *title, const char *text)
{
    HWND list = DialogList(title);
    if (!list) return kNoWindow;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        if (RowText(list, row) != text) continue;
        // Out of sight, the row is scrolled to first, as a person would.
        RECT rect, client;
        GetClientRect(list, &client);
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        if (rect.top < client.top || rect.bottom > client.bottom)
            SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
        return PrintListRow(title, static_cast<int>(row));
    }
    return kNoWindow;
}

int PrintChecked(const char *title, const char *text)
{
    HWND dialog = FindWindowA(kDialogClass, title);
    HWND box = dialog ? FindChild(dialog, "Button", text) : nullptr;
    if (!box) return kNoWindow;
    std::printf("%s\n", SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "clear");
    return 0;
}

int PrintOpenMenu()
{
    constexpr int kMenuWaitMs = 10000;
    constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
    HWND popup = nullptr;
    for (int waited = 0; waited < kMenuWaitMs; waited += kPollMs) {
        popup = FindWindowA("#32768", nullptr);
        if (popup && IsWindowVisible(popup)) break;
        popup = nullptr;
        Sleep(kPollMs);
    }
    if (!popup) return kNoWindow;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, kGetMenuHandle, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t text[256];
        const int length = GetMenuStringW(menu, static_cast<UINT>(item), text, 256, MF_BYPOSITION);
        char utf8[1024];
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%.*s\n", size, utf8);
    }
    return 0;
}

int PrintButton(const char *title, const char *text)
{
    HWND dialog = FindWindowA(kDialogClass, title);
    HWND button = dialog ? FindChild(dialog, "Button", text) : nullptr;
    if (!button) return kNoWindow;
    RECT rect;
    GetClientRect(button, &rect);
    return PrintMiddle(button, rect);
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && command == "close") return PostToMainWindow(WM_CLOSE, 0);
    if (argc == 2 && command == "minimize") return PostToMainWindow(WM_SYSCOMMAND, SC_MINIMIZE);
    if (argc == 2 && command == "restore") return RestoreMainWindow();
    if (argc == 2 && command == "state") return PrintMainWindowState();
    if (argc == 2 && command == "box") return PrintBoxText(true);
    if (argc == 2 && command == "text") return PrintBoxText(false);
    if (argc == 4 && command == "row") return PrintListRow(argv[2], std::atoi(argv[3]));
    if (argc == 3 && command == "dpi") {
        const int dpi = std::atoi(argv[2]);
        if (dpi <= 0) return kBadCommand;
        return PostToMainWindow(WM_DPICHANGED, MAKEWPARAM(dpi, dpi));
    }
    if (argc == 4 && command == "button") return PrintButton(argv[2], argv[3]);
    if (argc == 3 && command == "rows") return PrintRows(argv[2]);
    if (argc == 2 && command == "menu") return PrintOpenMenu();
    if (argc == 4 && command == "find-row") return PrintNamedRow(argv[2], argv[3]);
    if (argc == 4 && command == "checked") return PrintChecked(argv[2], argv[3]);
    return kBadCommand;
}
