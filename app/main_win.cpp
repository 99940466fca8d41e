// Velorin on Windows: reprograms the six keys of a PX-10 or PX-20 presenter
// remote. One copy runs per user; Dovrane.dll is loaded from the program's
// own folder only and its ten exports bound by name before the window runs
// (with the two optional ones, where the library has them).
#include "dovrane_api.h"
#include "library_loader.h"
#include "program_names.h"
#include "program_start.h"
#include "res/ui_text.h"
#include "velorin_wnd.h"
#include "wide_text.h"
#include "windows_ui_language.h"

#include <string>

namespace {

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

// The core's start (RunProgramStart), each step done the Win32 way.
class WinProgramStart : public ProgramStartHost {
public:
    bool TakeSingleInstanceLock() override
    {
        m_mutex = CreateMutexA(nullptr, FALSE, kSingleInstanceName);
        if (m_mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
            BringRunningCopyForward();
            ReleaseSingleInstanceLock();
            return false;
        }
        return true;
    }
    bool LoadDovrane() override
    {
        m_dovrane = LoadLibraryFromDirectory(ProgramDirectory(), kDovraneFileName);
        return m_dovrane != nullptr;
    }
    void *FindDovraneExport(const char *name) override { return FindLibraryExport(m_dovrane, name); }
    void ShowStartupError(const char *text) override
    {
        // In the user's language, so as UTF-16.
        MessageBoxW(nullptr, WideFromUtf8(UiText("CVelorinApp", text)).c_str(), L"Velorin", MB_OK | MB_ICONERROR);
    }
    void PrepareServices() override
    {
        // Nothing here needs COM (the pictures are stored ready to draw) nor the
        // common controls, which the first dialog loads (LoadCommonControls).
    }
    void RunMainWindow(const DovraneApi &api) override
    {
        CVelorinWnd window(api);
        window.Run();
    }
    void UnloadDovrane() override
    {
        FreeLibraryHandle(m_dovrane);
        m_dovrane = nullptr;
    }
    void ReleaseSingleInstanceLock() override
    {
        if (m_mutex) CloseHandle(m_mutex);
        m_mutex = nullptr;
    }

private:
    HANDLE m_mutex = nullptr;
    LibraryHandle m_dovrane = nullptr;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The language the Windows way: the thread's preferred UI languages, English where none is translated.
    SetUiLanguage(ChooseUiLanguage(ThreadPreferredUiLanguages()));
    WinProgramStart start;
    DovraneApi api;
    RunProgramStart(start, api);  // false on every path
    return FinishProgram(start);
}
