// Placeholder until the simulated-remote client lands.
#include "backends.h"

namespace dovrane {
std::unique_ptr<HidBus> CreateSimBus(const std::string &) { return nullptr; }
}  // namespace dovrane
