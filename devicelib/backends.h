// The factories of the HID bus backends, one per platform file.
#ifndef DOVRANE_BACKENDS_H
#define DOVRANE_BACKENDS_H

#include "hid_bus.h"

#include <memory>
#include <string>

namespace dovrane {

// The platform's own bus (linux/ or windows/).
std::unique_ptr<HidBus> CreatePlatformBus();

// A client of the simulated remote pxsim at `endpoint`, a socket path or
// "tcp:127.0.0.1:PORT" (sim/). Null, with a note to `log` saying why, for an
// endpoint that is malformed or not on this machine.
std::unique_ptr<HidBus> CreateSimBus(const std::string &endpoint, const Log &log);

// The simulated remote when DOVRANE_SIM is set, else the platform's bus;
// null when that cannot be made (the library then sees an empty bus).
std::unique_ptr<HidBus> CreateDefaultBus(const Log &log);

}  // namespace dovrane

#endif
