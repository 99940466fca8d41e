#include "library_state.h"

namespace dovrane {

LibraryState::~LibraryState()
{
    // At unload the program has closed the device and cancelled the
    // registration already. A registration still alive here would call back
    // into a program that may be gone, so it is dropped without being run.
    (void)notifyRegistration.release();
    // Close a device left open while the bus that made it still exists.
    device.reset();
}

LibraryState &State()
{
    static LibraryState state;
    return state;
}

void ResetLibraryStateForTesting()
{
    LibraryState &state = State();
    state.device.reset();
    for (auto &model : state.modelOpen) {
        model = ModelOpenState{};
    }
    for (auto &list : state.pathLists) {
        list.clear();
    }
    state.notifyRegistration.reset();
    state.notifyWindow = nullptr;
}

}  // namespace dovrane
