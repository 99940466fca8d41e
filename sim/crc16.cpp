/*
 * Computes the checksum bit by bit, highest bit first, without a table; empty input gives 0xFFFF.
 */
#include "crc16.h"

namespace pxsim {

uint16_t Crc16Cms(const uint8_t *data, std::size_t count)
{
    constexpr uint16_t kPolynomial = 0x8005;
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // The polynomial is applied only when a 1 is shifted out; the cast drops that bit.
            crc = (crc & 0x8000) ? static_cast<uint16_t>(crc << 1 ^ kPolynomial) : static_cast<uint16_t>(crc << 1);
        }
    }
    return crc;
}

}  // namespace pxsim
