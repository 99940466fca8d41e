// Builds without Unix-domain sockets have no way to reach pxsim; the library
// then uses an empty bus when DOVRANE_SIM is set.
#include "backends.h"

namespace dovrane {

std::unique_ptr<HidBus> CreateSimBus(const std::string &, const Log &) {
    return nullptr;
}

}  // namespace dovrane
