// Velorin's application object: lets one copy run per user, loads Dovrane
// from the program's own directory, binds its ten exports by name (and the
// two optional ones where the library has them), runs the main window, and
// unloads the library only after the window is gone.
#ifndef VELORIN_APP_H
#define VELORIN_APP_H

#include "Dovrane.h"
#include "dovrane_api.h"
#include "library_loader.h"
#include "program_names.h"
#include "program_start.h"

#include <QString>

#include <memory>

class QWidget;
class SingleInstanceLock;

// The start itself is the core's (RunProgramStart); this object says how
// each step is done with Qt and keeps what the start made.
class CVelorinApp : private ProgramStartHost {
public:
    CVelorinApp();
    ~CVelorinApp();
    CVelorinApp(const CVelorinApp &) = delete;
    CVelorinApp &operator=(const CVelorinApp &) = delete;

    // Start-up and the main window's whole run. Returns false on every path,
    // so the program ends when it returns; ExitInstance follows.
    bool InitInstance();
    // Looks up all ten exports, then the two optional ones; reports a
    // missing one of the ten.
    bool BindDovrane();
    // Unloads the library, then gives up the single-instance lock.
    int ExitInstance();

    // The bound exports as the window reaches them.
    DovraneApi Api() const;

    LibraryHandle m_hDovrane = nullptr;
    std::unique_ptr<SingleInstanceLock> m_hMutex;

private:
    DovraneApi m_dovrane;  // the bound exports; null until BindDovrane

public:
    // m_pfnRegisterDeviceNotify ... m_pfnReadKeyData: the bound exports by
    // their usual names; m_pfnBeginKeyDataAction and m_pfnEndKeyDataAction
    // stay null with a library that lacks them.
#define VELORIN_PFN_MEMBER(result, name, parameters, arguments) PFN_##name &m_pfn##name = m_dovrane.name;
    DOVRANE_EXPORTS(VELORIN_PFN_MEMBER)
    DOVRANE_OPTIONAL_EXPORTS(VELORIN_PFN_MEMBER)
#undef VELORIN_PFN_MEMBER

    // The running main window; nullptr before and after its run.
    QWidget *m_pMainWnd = nullptr;

private:
    void BringMainWindowForward();

    // ProgramStartHost
    bool TakeSingleInstanceLock() override;
    bool LoadDovrane() override;
    void *FindDovraneExport(const char *name) override;
    void ShowStartupError(const char *text) override;
    void PrepareServices() override;
    void RunMainWindow(const DovraneApi &api) override;
    void UnloadDovrane() override;
    void ReleaseSingleInstanceLock() override;
};

// Brings a window to the front, showing it normally first if it is minimised.
void BringWindowToFront(QWidget *window);

#endif
