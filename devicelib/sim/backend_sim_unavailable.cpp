// Builds whose sim backend is not there yet (Windows) use an empty bus when
// DOVRANE_SIM is set.
#include "backends.h"

namespace dovrane {

std::unique_ptr<HidBus> CreateSimBus(const std::string &, const Log &) {
    return nullptr;
}

}  // namespace dovrane
