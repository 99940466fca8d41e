// CRC-16/CMS: width 16, polynomial 0x8005, initial value 0xFFFF, neither input
// nor output reflected, no final XOR. It protects the key data block in both
// directions of an exchange.
#ifndef DOVRANE_KEY_DATA_CRC_H
#define DOVRANE_KEY_DATA_CRC_H

#include <cstddef>
#include <cstdint>

namespace dovrane {

uint16_t Crc16Cms(const uint8_t *data, std::size_t length);

// The CRC of one 16-byte key data block.
uint16_t CalcCrc16(const uint8_t *block);

}  // namespace dovrane

#endif
