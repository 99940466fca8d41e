// Chooses the bus of the process-wide library: the simulated remote when
// DOVRANE_SIM names its socket, else the platform's own backend.
#include "backends.h"

#include <cstdlib>

namespace dovrane {

std::unique_ptr<HidBus> CreateDefaultBus()
{
    const char *simSocket = std::getenv("DOVRANE_SIM");
    return (simSocket != nullptr && simSocket[0] != '\0') ? CreateSimBus(simSocket) : CreatePlatformBus();
}

}  // namespace dovrane
