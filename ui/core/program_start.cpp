#include "program_start.h"

bool BindDovraneReporting(ProgramStartHost &host, DovraneApi &api)
{
    if (BindDovraneApi(api, [&host](const char *name) { return host.FindDovraneExport(name); })) return true;
    host.ShowStartupError(kMissingExportError);
    return false;
}

bool RunProgramStart(ProgramStartHost &host, DovraneApi &api)
{
    // The lock first, so that even a start that fails later is the running copy meanwhile.
    if (!host.TakeSingleInstanceLock()) return false;
    if (!host.LoadDovrane()) {
        host.ShowStartupError(kNoLibraryError);
        return false;
    }
    // BindDovraneReporting has shown its own message already.
    if (!BindDovraneReporting(host, api)) {
        host.ShowStartupError(kBindFailedError);
        return false;
    }
    host.PrepareServices();
    // The window, and with it the device registration, is gone when this returns.
    host.RunMainWindow(api);
    return false;
}

int FinishProgram(ProgramStartHost &host)
{
    host.UnloadDovrane();
    host.ReleaseSingleInstanceLock();
    return 0;
}
