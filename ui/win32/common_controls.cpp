/*
 * Binds the comctl32 functions at run time into one static table, handed out only if every step of
 * the load succeeded.
 */
#include "common_controls.h"

#include "system_library.h"

namespace {

bool Load(CommonControls &controls)
{
    HMODULE library = LoadSystemLibrary(L"comctl32.dll");
    decltype(&::InitCommonControlsEx) initCommonControlsEx = nullptr;
    // The first failed binding ends the chain, so the registration below runs only with all four
    // bound.
    if (!BindExport(library, "InitCommonControlsEx", initCommonControlsEx) ||
        !BindExport(library, "SetWindowSubclass", controls.setWindowSubclass) ||
        !BindExport(library, "RemoveWindowSubclass", controls.removeWindowSubclass) ||
        !BindExport(library, "DefSubclassProc", controls.defSubclassProc))
        return false;
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    return initCommonControlsEx(&classes) != FALSE;
}

}  // namespace

const CommonControls *LoadCommonControls()
{
    static CommonControls controls{};
    // The initializer runs once, so a failed load is not tried again.
    static const bool loaded = Load(controls);
    return loaded ? &controls : nullptr;
}
