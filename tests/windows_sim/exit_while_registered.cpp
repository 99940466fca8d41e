// A program that ends with its window still registered for Dovrane's device
// notices and a remote's arrival on its way: it loads Dovrane.dll from its
// own folder, registers a message-only window, has pxsim plug a remote, and
// returns from main without unregistering or unloading. It must end at once,
// with status 0. Needs DOVRANE_SIM naming pxsim's TCP port.
#include "dovrane_api.h"
#include "library_loader.h"
#include "sim_control.h"

#include <windows.h>

#include <string>

int main()
{
    char path[MAX_PATH] = {};
    const std::string self(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    LibraryHandle library = LoadLibraryFromDirectory(self.substr(0, self.find_last_of("\\/")), "Dovrane.dll");
    DovraneApi api;
    if (library == nullptr || !BindDovraneApi(api, [&](const char *name) { return FindLibraryExport(library, name); }))
        return 2;
    auto sim = SimControl::FromEnvironment();
    if (!sim) return 3;
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) return 4;
    api.RegisterDeviceNotify(window);
    SimControl control(*sim);
    control.PlugRemote(false);
    Sleep(300);  // the watcher now waits for the window, which never pumps
    return 0;
}
