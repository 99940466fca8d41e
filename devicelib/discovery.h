// Finding the remotes of one model among the present HID interfaces.
#ifndef DOVRANE_DISCOVERY_H
#define DOVRANE_DISCOVERY_H

#include <cstdint>

namespace dovrane {

// Rebuilds the model's path list from a fresh snapshot of the bus and returns
// how many paths it now holds (0 to 10). The list is emptied first, so every
// outcome leaves only what this run found. `model` must be 0 or 1.
int32_t FindModelDevices(int32_t model);

}  // namespace dovrane

#endif
