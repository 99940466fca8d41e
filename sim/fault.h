// The faults a virtual interface can be told to show when it gets a request.
#ifndef PXSIM_FAULT_H
#define PXSIM_FAULT_H

#include <optional>
#include <string>
#include <string_view>

namespace pxsim {

enum class FaultKind {
    None,  // answers as the remote does
    Silent,  // never answers and ignores the request
    Late,  // answers after delayMs
    BadAck,  // acknowledgement 0x1B 0x00 0xFB
    BadCrc,  // both CRC bytes wrong
    CrcSwapped,  // CRC high byte first
    Short,  // a report shorter than 25 bytes
    UnplugOnRequest,  // the device goes away while the request waits
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int delayMs = 0;  // for Late only

    bool operator==(const Fault &) const = default;
};

// Longest delay a late answer may have.
constexpr int kMaxLateMs = 60000;

// "none", "silent", "late=MS", "bad-ack", "bad-crc", "crc-swapped", "short",
// "unplug-on-request".
std::optional<Fault> ParseFault(std::string_view text);
std::string FormatFault(const Fault &fault);

}  // namespace pxsim

#endif
