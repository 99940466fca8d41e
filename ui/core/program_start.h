// The program's start and end, the same on every platform: one copy runs per
// user, Dovrane is loaded from the program's own folder and its ten exports
// bound by name (with the two optional ones, where the library has them), the
// main window runs, and the library is unloaded only after the window is gone.
// Each front end says how each step is done on its platform.
#ifndef VELORIN_PROGRAM_START_H
#define VELORIN_PROGRAM_START_H

#include "dovrane_api.h"
#include "res/ui_text.h"  // QT_TRANSLATE_NOOP

// The start-up errors, in the order a start can meet them.
constexpr const char *kNoLibraryError = QT_TRANSLATE_NOOP("CVelorinApp", "Can't found m_hDovrane.dll");
constexpr const char *kMissingExportError = QT_TRANSLATE_NOOP("CVelorinApp", "Dovrane.dll Load Error!");
constexpr const char *kBindFailedError = QT_TRANSLATE_NOOP("CVelorinApp", "Can't loading functions of m_hDovrane.dll");

class ProgramStartHost {
public:
    virtual ~ProgramStartHost() = default;
    // Takes the single-instance lock. False when another copy holds it; that
    // copy has been brought forward, and this one shows nothing.
    virtual bool TakeSingleInstanceLock() = 0;
    // Loads Dovrane.dll from the program's own folder; false when it cannot.
    virtual bool LoadDovrane() = 0;
    // An export of the loaded library by name, or null.
    virtual void *FindDovraneExport(const char *name) = 0;
    // A start-up error: no owner (the main window does not exist yet), the
    // error icon, one OK button.
    virtual void ShowStartupError(const char *text) = 0;
    // What the platform needs before the main window (its icon, its controls).
    virtual void PrepareServices() {}
    // Runs the main window over the bound exports until it is closed.
    virtual void RunMainWindow(const DovraneApi &api) = 0;
    // The end: each only when its step was taken.
    virtual void UnloadDovrane() = 0;
    virtual void ReleaseSingleInstanceLock() = 0;
};

// Looks up all ten exports, even after one is missing, then the two optional
// ones; shows kMissingExportError when one of the ten is missing.
bool BindDovraneReporting(ProgramStartHost &host, DovraneApi &api);
// The start up to the main window's whole run. Returns false on every path,
// so the program ends when it returns; FinishProgram follows. The library
// stays loaded meanwhile, also after a failed binding.
bool RunProgramStart(ProgramStartHost &host, DovraneApi &api);
// Unloads the library, then gives up the lock. Returns the exit status, 0.
int FinishProgram(ProgramStartHost &host);

#endif
