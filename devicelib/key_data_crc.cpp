/*
 * Computes the key data checksum bit by bit, highest bit of each byte first, with no table.
 */
#include "key_data_crc.h"

#include "device_identity.h"

namespace dovrane {

uint16_t Crc16Cms(const uint8_t *data, std::size_t length)
{
    constexpr uint16_t kPolynomial = 0x8005;
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool dataBit = ((data[i] >> bit) & 1U) != 0;
            // Taken before the shift drops it: from 0xFFFF a data bit of 0 differs, giving 0xFFFE
            // ^ 0x8005 = 0x7FFB.
            const bool shiftedOut = (crc & 0x8000U) != 0;
            crc = static_cast<uint16_t>(crc << 1);
            if (dataBit != shiftedOut) {
                crc = static_cast<uint16_t>(crc ^ kPolynomial);
            }
        }
    }
    return crc;
}

uint16_t CalcCrc16(const uint8_t *block)
{
    return Crc16Cms(block, kKeyDataBlockLength);
}

}  // namespace dovrane
