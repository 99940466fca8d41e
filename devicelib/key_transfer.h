// Storing and fetching the 16-byte key data block over an open remote.
#ifndef DOVRANE_KEY_TRANSFER_H
#define DOVRANE_KEY_TRANSFER_H

#include "failure.h"
#include "hid_bus.h"
#include "log.h"

#include <cstdint>

namespace dovrane {

// Sends `block` to the remote; Failure::None when the remote acknowledged it.
FailureRecord StoreKeyData(HidDevice &device, const uint8_t *block, const Log &log);

// Asks the remote for its block; on success copies it into `block`, which is
// left untouched on any failure.
FailureRecord FetchKeyData(HidDevice &device, uint8_t *block, const Log &log);

}  // namespace dovrane

#endif
