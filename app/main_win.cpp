// Velorin on Windows: reprograms the six keys of a PX-10 or PX-20 presenter
// remote. One copy runs per user; Dovrane.dll is loaded from the program's
// own folder only and its ten exports bound by name before the window runs
// (with the two optional ones, where the library has them).
#include "dovrane_api.h"
#include "library_loader.h"
#include "program_names.h"
#include "res/ui_text.h"
#include "velorin_wnd.h"
#include "wide_text.h"
#include "windows_ui_language.h"

#include <commctrl.h>
#include <objbase.h>

#include <string>

namespace {

void ShowStartupError(const char *text)
{
    // Before the main window exists: no owner, the error icon.
    MessageBoxW(nullptr, WideFromUtf8(UiText("CVelorinApp", text)).c_str(), L"Velorin", MB_OK | MB_ICONERROR);
}

// The running copy's window, restored if minimised, comes to the front.
void BringRunningCopyForward()
{
    HWND running = FindWindowA(CVelorinWnd::kClassName, nullptr);
    if (!running) return;
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
}

std::string ProgramDirectory()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    const std::string full(path, length);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

void RunWithDovrane()
{
    LibraryHandle dovrane = LoadLibraryFromDirectory(ProgramDirectory(), kDovraneFileName);
    if (!dovrane) {
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Can't found m_hDovrane.dll"));
        return;
    }
    DovraneApi api;
    // All ten are looked up, even after one is missing; only they decide.
    // The two optional ones follow and stay null where the library lacks them.
    if (!BindDovraneApi(api, [dovrane](const char *name) { return FindLibraryExport(dovrane, name); })) {
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Dovrane.dll Load Error!"));
        ShowStartupError(QT_TRANSLATE_NOOP("CVelorinApp", "Can't loading functions of m_hDovrane.dll"));
    } else {
        CVelorinWnd window(api);
        window.Run();
    }  // the window, and with it the device registration, goes before the library
    FreeLibraryHandle(dovrane);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The lock first, so that even a start that fails later is the running copy meanwhile.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kSingleInstanceName);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        BringRunningCopyForward();
        CloseHandle(mutex);
        return 0;
    }
    // The language the Windows way: the thread's preferred UI languages, English where none is translated.
    SetUiLanguage(ChooseUiLanguage(ThreadPreferredUiLanguages()));
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // WIC, which decodes the pictures, is a COM service.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    RunWithDovrane();
    if (SUCCEEDED(com)) CoUninitialize();
    if (mutex) CloseHandle(mutex);
    return 0;
}
