/*
 * Turns a fault's text into a Fault and back through one name table, so both directions share each
 * spelling; only Late, which carries a delay, is handled outside it.
 */
#include "fault.h"

#include <array>
#include <utility>

namespace pxsim {

namespace {

constexpr std::string_view kLatePrefix = "late=";

constexpr std::array<std::pair<std::string_view, FaultKind>, 7> kNames{{
    {"none", FaultKind::None},
    {"silent", FaultKind::Silent},
    {"bad-ack", FaultKind::BadAck},
    {"bad-crc", FaultKind::BadCrc},
    {"crc-swapped", FaultKind::CrcSwapped},
    {"short", FaultKind::Short},
    {"unplug-on-request", FaultKind::UnplugOnRequest},
}};

}  // namespace

std::optional<Fault> ParseFault(std::string_view text)
{
    for (const auto &[name, kind] : kNames) {
        if (text == name) return Fault{kind, 0};
    }
    if (text.substr(0, kLatePrefix.size()) != kLatePrefix) return std::nullopt;
    std::string_view digits = text.substr(kLatePrefix.size());
    // Five digits suffice for 60000 and keep delay at or below 99999, so the int cannot overflow.
    // "late=" alone, a sign or a space is refused; leading zeros pass, so "late=007" gives 7.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int delay = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        delay = delay * 10 + (c - '0');
    }
    if (delay > kMaxLateMs) return std::nullopt;
    return Fault{FaultKind::Late, delay};
}

std::string FormatFault(const Fault &fault)
{
    if (fault.kind == FaultKind::Late) return std::string(kLatePrefix) + std::to_string(fault.delayMs);
    for (const auto &[name, kind] : kNames) {
        if (kind == fault.kind) return std::string(name);
    }
    return "none";
}

}  // namespace pxsim
