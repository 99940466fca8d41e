/*
 * Copies reports between buffers of unequal length, refusing an output that is too long but
 * cutting such an input.
 */
#include "report_length.h"

#include <algorithm>

namespace dovrane::windows {

std::optional<std::vector<uint8_t>> FitOutputReport(const uint8_t *report, std::size_t length, std::size_t deviceLength)
{
    if (length > deviceLength) return std::nullopt;
    std::vector<uint8_t> fitted(deviceLength, 0);
    std::copy_n(report, length, fitted.begin());
    return fitted;
}

std::size_t PlaceInputReport(const uint8_t *report, std::size_t delivered, uint8_t *buffer, std::size_t length)
{
    // 9 bytes delivered into 64 place 9 and zero 55; 65 place 64.
    const std::size_t placed = std::min(delivered, length);
    std::copy_n(report, placed, buffer);
    std::fill(buffer + placed, buffer + length, 0);
    return placed;
}

}  // namespace dovrane::windows
