// What the tests know of the remote, written once: its USB ids, spelled out
// here rather than taken from the library so that a wrong constant there
// fails the tests, and the search for a key block whose CRC reads the same
// in either byte order. Header only, for every test folder and platform.
#ifndef VELORIN_TESTS_REMOTE_TEST_VALUES_H
#define VELORIN_TESTS_REMOTE_TEST_VALUES_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace velorin_test {

inline constexpr uint16_t kVendorId = 0x0EF5;
inline constexpr uint16_t kPx10ProductId = 0x3013;  // model 0
inline constexpr uint16_t kPx20ProductId = 0x3014;  // model 1

// The ids as pxsim's commands take them, and as sysfs and udev write them
// (lower case).
inline constexpr char kVendorHex[] = "0EF5";
inline constexpr char kVendorHexLower[] = "0ef5";
inline constexpr char kPx10ProductHex[] = "3013";
inline constexpr char kPx20ProductHex[] = "3014";

// Changes bytes 13 and 14 of `block` (which no key uses) until its CRC, as
// `crc` computes it, has two equal bytes, and returns that CRC; a CRC whose
// bytes still differ means that no such pair exists.
template <typename Crc>
uint16_t MakeCrcSymmetric(std::array<uint8_t, 16> &block, Crc crc)
{
    uint16_t value = 0;
    for (int candidate = 0; candidate < 0x10000; ++candidate) {
        block[13] = static_cast<uint8_t>(candidate >> 8);
        block[14] = static_cast<uint8_t>(candidate);
        value = crc(block.data(), block.size());
        if ((value >> 8) == (value & 0xFF)) break;
    }
    return value;
}

}  // namespace velorin_test

#endif
