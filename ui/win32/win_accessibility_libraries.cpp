#include "win_accessibility_libraries.h"

#include "system_library.h"

namespace {

bool Load(AccessibilityLibraries &libraries)
{
    // Kept for the process's life: a screen reader may hold the window's
    // object, and COM its marshalling, until the very end.
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    const bool bound = BindExport(oleacc, "LresultFromObject", libraries.lresultFromObject) &&
                       BindExport(oleacc, "AccessibleObjectFromWindow", libraries.accessibleObjectFromWindow) &&
                       BindExport(ole32, "CoDisconnectObject", libraries.coDisconnectObject) &&
                       BindExport(ole32, "CoInitializeEx", coInitializeEx) &&
                       BindExport(oleaut32, "SysAllocStringLen", libraries.sysAllocStringLen);
    if (!bound) return false;
    // S_FALSE (started already) and a thread started in another model both
    // leave COM usable here; the object is marshalled from this thread only.
    const HRESULT com = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(com) || com == RPC_E_CHANGED_MODE;
}

}  // namespace

const AccessibilityLibraries *LoadAccessibilityLibraries()
{
    static AccessibilityLibraries libraries{};
    static const bool loaded = Load(libraries);
    return loaded ? &libraries : nullptr;
}
