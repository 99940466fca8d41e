// CRC-16/CMS as the remote computes it over a key data block: polynomial
// 0x8005, initial value 0xFFFF, not reflected, no final XOR.
#ifndef PXSIM_CRC16_H
#define PXSIM_CRC16_H

#include <cstddef>
#include <cstdint>

namespace pxsim {

uint16_t Crc16Cms(const uint8_t *data, std::size_t count);

}  // namespace pxsim

#endif
