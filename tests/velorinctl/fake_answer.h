// The remote's answer to a key data request, as a fake bus hands it back:
// carrying a block, acknowledged or refused, with the block's CRC.
#ifndef VELORIN_TESTS_VELORINCTL_FAKE_ANSWER_H
#define VELORIN_TESTS_VELORINCTL_FAKE_ANSWER_H

#include "fake_hid_bus.h"
#include "key_data_block.h"
#include "key_data_crc.h"

#include <algorithm>

namespace velorinctl_test {

constexpr std::size_t kAnswerSize = 25;
constexpr std::size_t kAckOffset = 17;
constexpr std::size_t kCrcLowOffset = 23;

// An answer carrying `block`, acknowledged or refused.
inline dovrane::testing::Bytes Answer(const KeyDataBlock &block, bool acknowledged)
{
    dovrane::testing::Bytes answer(kAnswerSize, 0);
    std::copy(block.begin(), block.end(), answer.begin() + 1);
    answer[kAckOffset] = 0x1B;
    answer[kAckOffset + 1] = 0x00;
    answer[kAckOffset + 2] = acknowledged ? 0xFA : 0xFB;
    const uint16_t crc = dovrane::CalcCrc16(block.data());
    answer[kCrcLowOffset] = static_cast<uint8_t>(crc & 0xFF);
    answer[kCrcLowOffset + 1] = static_cast<uint8_t>(crc >> 8);
    return answer;
}

}  // namespace velorinctl_test

#endif
