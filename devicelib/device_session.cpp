#include "device_session.h"

#include "device_identity.h"
#include "discovery.h"
#include "library_state.h"

#include <algorithm>

namespace dovrane {

bool OpenListedDevice(int32_t model, int32_t index)
{
    LibraryState &state = State();
    if (state.device) {
        return true;
    }
    if (!IsValidModel(model)) {
        return false;
    }
    const std::vector<std::string> &list = state.pathLists[model];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return false;
    }
    const std::string &path = list[static_cast<std::size_t>(index)];
    std::unique_ptr<HidDevice> device = ActiveBus().OpenForIo(path);
    if (!device) {
        // Nothing may run here that could overwrite the open's last error:
        // the program shows it to the user.
        return false;
    }
    state.device = std::move(device);
    state.modelOpen[model].opened = true;
    state.modelOpen[model].devicePath = path;
    return true;
}

void CloseOpenDevice()
{
    LibraryState &state = State();
    if (!state.device) {
        return;
    }
    state.device.reset();
    for (ModelOpenState &model : state.modelOpen) {
        model = ModelOpenState{};
    }
}

bool IsDeviceOpen() { return State().device != nullptr; }

bool IsOpenAsModel(int32_t model) { return IsValidModel(model) && State().modelOpen[model].opened; }

bool IsModelPresent(int32_t model)
{
    if (!IsValidModel(model)) {
        return false;
    }
    LibraryState &state = State();
    const std::vector<std::string> &list = state.pathLists[model];
    if (list.empty() && FindModelDevices(model) <= 0) {
        return false;
    }
    const ModelOpenState &open = state.modelOpen[model];
    if (!open.opened) {
        return !list.empty();
    }
    // The whole path must agree: a device whose path merely begins with the
    // saved one (hidraw1 and hidraw10) is another device.
    return std::find(list.begin(), list.end(), open.devicePath) != list.end();
}

}  // namespace dovrane
