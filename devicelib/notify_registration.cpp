#include "notify_registration.h"

#include "library_state.h"

namespace dovrane {

void RegisterWindow(DOVRANE_WINDOW window)
{
    LibraryState &state = State();
    if (window == nullptr) {
        UnregisterWindow();
        return;
    }
    // Also when the platform refused the earlier attempt for this window.
    if (window == state.notifyWindow) {
        return;
    }
    // A second window replaces the first; the first registration is cancelled
    // so that it neither leaks nor keeps delivering to the old window.
    state.notifyRegistration.reset();
    state.notifyWindow = window;
    state.notifyRegistration = ActiveBus().RegisterNotify(window);
}

void UnregisterWindow()
{
    LibraryState &state = State();
    state.notifyRegistration.reset();
    state.notifyWindow = nullptr;
}

}  // namespace dovrane
