// The library's reports are of one length; a HID device declares its own
// (InputReportByteLength and OutputReportByteLength of its capabilities, the
// report ID byte included), and Windows takes no buffer of another length for
// its reports. The adaptation between the two, apart from the system calls.
#ifndef DOVRANE_WINDOWS_REPORT_LENGTH_H
#define DOVRANE_WINDOWS_REPORT_LENGTH_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace dovrane::windows {

// The report lengths a device declares; 0 where it has no such report.
struct ReportLengths {
    std::size_t input = 0;
    std::size_t output = 0;
};

// An output report as the device takes it: the report, then zeros up to the
// device's length. nullopt when the report is longer: cutting it would send
// another request than the one asked for.
std::optional<std::vector<uint8_t>> FitOutputReport(const uint8_t *report, std::size_t length,
                                                    std::size_t deviceLength);

// A report the device delivered (`delivered` bytes) into a buffer of the
// library's `length`: what fits, the rest of the buffer zero. How many bytes
// came, at most `length`; fewer tell the caller the report was short.
std::size_t PlaceInputReport(const uint8_t *report, std::size_t delivered, uint8_t *buffer, std::size_t length);

}  // namespace dovrane::windows

#endif
