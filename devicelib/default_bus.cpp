// Chooses the bus of the process-wide library: the simulated remote when
// DOVRANE_SIM names its endpoint, else the platform's own backend.
#include "backends.h"

#include <cstdlib>

namespace dovrane {

std::unique_ptr<HidBus> CreateDefaultBus(const Log &log)
{
    const char *simEndpoint = std::getenv("DOVRANE_SIM");
    return (simEndpoint != nullptr && simEndpoint[0] != '\0') ? CreateSimBus(simEndpoint, log) : CreatePlatformBus();
}

}  // namespace dovrane
