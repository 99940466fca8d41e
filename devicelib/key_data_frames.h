// The 25-byte reports of the key data exchange. Byte 0 is the report ID (the
// remote uses no numbered reports, so it is always 0); the remote's own 24
// bytes follow.
//
// Request (store and fetch):
//   1 marker 0x1B, 2 command (0x01 store, 0x02 fetch), 3-4 zero,
//   5-6 block length 0x10 twice, 7-8 CRC of the block high byte first
//   (store only, else zero), 9-24 the block (store only, else zero).
// Answer:
//   1-16 the block (fetch only), 17-19 acknowledgement 0x1B 0x00 0xFA,
//   23-24 CRC of bytes 1-16 low byte first (checked for a fetch only).
#ifndef DOVRANE_KEY_DATA_FRAMES_H
#define DOVRANE_KEY_DATA_FRAMES_H

#include "device_identity.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace dovrane {

using Report = std::array<uint8_t, kReportLength>;

namespace request {
inline constexpr std::size_t kReportId = 0;
inline constexpr std::size_t kMarker = 1;
inline constexpr std::size_t kCommand = 2;
inline constexpr std::size_t kLengthFirst = 5;
inline constexpr std::size_t kLengthSecond = 6;
inline constexpr std::size_t kCrcHigh = 7;
inline constexpr std::size_t kCrcLow = 8;
inline constexpr std::size_t kBlock = 9;

inline constexpr uint8_t kMarkerValue = 0x1B;
inline constexpr uint8_t kStoreCommand = 0x01;
inline constexpr uint8_t kFetchCommand = 0x02;
inline constexpr uint8_t kBlockLengthValue = 0x10;
}  // namespace request

namespace answer {
inline constexpr std::size_t kBlock = 1;
inline constexpr std::size_t kAck0 = 17;
inline constexpr std::size_t kAck1 = 18;
inline constexpr std::size_t kAck2 = 19;
inline constexpr std::size_t kCrcLow = 23;
inline constexpr std::size_t kCrcHigh = 24;

inline constexpr uint8_t kAck0Value = 0x1B;
inline constexpr uint8_t kAck1Value = 0x00;
inline constexpr uint8_t kAck2Value = 0xFA;
}  // namespace answer

// The request that stores `block` (16 bytes) in the remote.
Report BuildStoreRequest(const uint8_t *block);
// The request that asks the remote for its block.
Report BuildFetchRequest();

// Whether an answer carries the acknowledgement bytes.
bool IsAcknowledged(const Report &answer);
// Whether the CRC at the end of an answer matches the block it carries.
bool AnswerCrcMatches(const Report &answer);

// What a remote sends back: `block` (16 bytes) with its CRC and the
// acknowledgement. Used by the simulated remote and by tests.
Report BuildAnswer(const uint8_t *block);

}  // namespace dovrane

#endif
