#include "win_accessibility_libraries.h"

namespace {

HMODULE LoadSystemLibrary(const wchar_t *name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
bool Bind(HMODULE library, const char *name, Function &function)
{
    function = library ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name))) : nullptr;
    return function != nullptr;
}

bool Load(AccessibilityLibraries &libraries)
{
    // Kept for the process's life: a screen reader may hold the window's
    // object, and COM its marshalling, until the very end.
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    HMODULE oleaut32 = LoadSystemLibrary(L"oleaut32.dll");
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    const bool bound = Bind(oleacc, "LresultFromObject", libraries.lresultFromObject) &&
                       Bind(oleacc, "AccessibleObjectFromWindow", libraries.accessibleObjectFromWindow) &&
                       Bind(ole32, "CoDisconnectObject", libraries.coDisconnectObject) &&
                       Bind(ole32, "CoInitializeEx", coInitializeEx) &&
                       Bind(oleaut32, "SysAllocStringLen", libraries.sysAllocStringLen);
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
