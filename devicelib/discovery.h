// Finding the remotes of one model among the present HID interfaces.
#ifndef DOVRANE_DISCOVERY_H
#define DOVRANE_DISCOVERY_H

#include "hid_bus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dovrane {

// Rebuilds `list` from a fresh snapshot of the bus with the key data
// interfaces of the product, in the bus's order, at most ten. The list is
// emptied first, so every outcome leaves only what this run found. False
// when the bus could make no snapshot.
bool ListModelInterfaces(HidBus &bus, uint16_t productId, std::vector<std::string> &list);

}  // namespace dovrane

#endif
