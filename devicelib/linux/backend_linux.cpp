// Placeholder until the hidraw backend lands.
#include "backends.h"

namespace dovrane {
std::unique_ptr<HidBus> CreatePlatformBus() { return nullptr; }
}  // namespace dovrane
