// Storing and fetching the 16-byte key data block of the open remote.
#ifndef DOVRANE_KEY_TRANSFER_H
#define DOVRANE_KEY_TRANSFER_H

#include <cstdint>

namespace dovrane {

// Sends `block` to the remote; true when the remote acknowledged it.
bool StoreKeyData(const uint8_t *block);

// Asks the remote for its block; on success copies it into `block`, which is
// left untouched on any failure.
bool FetchKeyData(uint8_t *block);

}  // namespace dovrane

#endif
