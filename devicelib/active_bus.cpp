// Chooses the bus the exports use: the simulated remote when DOVRANE_SIM
// names its socket, else the platform's own backend.
#include "backends.h"
#include "hid_bus.h"
#include "library_state.h"

#include <cerrno>
#include <cstdlib>

namespace dovrane {

namespace {

// Stands in when no backend can be created: nothing is present, nothing opens.
class EmptyBus final : public HidBus {
public:
    std::optional<std::vector<std::string>> SnapshotInterfaces() override { return std::vector<std::string>{}; }
    std::unique_ptr<HidQueryHandle> OpenForQuery(const std::string &) override { return nullptr; }
    std::unique_ptr<HidDevice> OpenForIo(const std::string &) override
    {
#ifdef _WIN32
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
#else
        errno = ENODEV;
#endif
        return nullptr;
    }
    std::unique_ptr<HidNotifyRegistration> RegisterNotify(DOVRANE_WINDOW) override { return nullptr; }
};

std::unique_ptr<HidBus> CreateDefaultBus()
{
    const char *simSocket = std::getenv("DOVRANE_SIM");
    std::unique_ptr<HidBus> bus =
        (simSocket != nullptr && simSocket[0] != '\0') ? CreateSimBus(simSocket) : CreatePlatformBus();
    if (!bus) {
        bus = std::make_unique<EmptyBus>();
    }
    return bus;
}

}  // namespace

HidBus &ActiveBus()
{
    LibraryState &state = State();
    if (state.busForTesting != nullptr) {
        return *state.busForTesting;
    }
    if (!state.defaultBusChosen) {
        state.defaultBus = CreateDefaultBus();
        state.defaultBusChosen = true;
    }
    return *state.defaultBus;
}

void SetActiveBusForTesting(HidBus *bus) { State().busForTesting = bus; }

}  // namespace dovrane
