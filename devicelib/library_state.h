// The one instance of Dovrane's device state in the process. The library
// starts no thread and takes no lock: every export runs on the caller's
// thread and calls must not overlap.
#ifndef DOVRANE_LIBRARY_STATE_H
#define DOVRANE_LIBRARY_STATE_H

#include "device_identity.h"
#include "hid_bus.h"

#include <memory>
#include <string>
#include <vector>

namespace dovrane {

// What is known about the model a device was opened as.
struct ModelOpenState {
    bool opened = false;
    // The path the device was opened under, kept whole whatever its length,
    // so that a long path never compares equal to another device's path.
    std::string devicePath;
};

struct LibraryState {
    LibraryState() = default;
    LibraryState(const LibraryState &) = delete;
    LibraryState &operator=(const LibraryState &) = delete;
    ~LibraryState();

    // The open device; null whenever none is open.
    std::unique_ptr<HidDevice> device;
    ModelOpenState modelOpen[kModelCount];
    // The paths the last enumeration of each model found, in its order.
    std::vector<std::string> pathLists[kModelCount];

    // The registered window and the platform's registration for it (null
    // when the platform refused).
    DOVRANE_WINDOW notifyWindow = nullptr;
    std::unique_ptr<HidNotifyRegistration> notifyRegistration;

    // Bus selection (see ActiveBus).
    bool defaultBusChosen = false;
    std::unique_ptr<HidBus> defaultBus;
    HidBus *busForTesting = nullptr;
};

LibraryState &State();

// Puts the library back as it is at load: closes the device, cancels the
// registration and empties both lists. The bus choice is kept. Not exported;
// for tests.
void ResetLibraryStateForTesting();

}  // namespace dovrane

#endif
