// The line protocol spoken on pxsim's Unix-domain socket.
//
// Every message is one line of printable ASCII ended by '\n', at most
// kMaxLineLength bytes with the newline; words are separated by single spaces.
// A client sends one request line; the server answers with zero or more
// "data ..." lines and then exactly one "ok [...]" or "err <message>" line.
//
// Requests:
//   ping                                   -> ok pxsim
//   list                                   -> data <interface record>... ok
//   plug <vendor> <product> <interface> <caps>   (hex, hex, decimal, 0|1) -> ok <id>
//   unplug <id>|all                        -> ok
//   keys <id> [<32 hex digits>]            -> ok <32 hex digits> | ok
//   fault <id> <kind>                      -> ok
//   log <id>                               -> data <25 spaced hex bytes>... ok
//   open <id>                              -> ok, then the connection is a device
//                                             channel: the client sends
//                                             "out <hex bytes>", the server sends
//                                             "in <hex bytes>"; the server closes it
//                                             when the device is unplugged.
//   subscribe                              -> ok, then the server pushes
//                                             "arrive <path>" and "remove <path>".
#ifndef PXSIM_PROTOCOL_SIM_PROTOCOL_H
#define PXSIM_PROTOCOL_SIM_PROTOCOL_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pxsim {

constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kReportLength = 25;
constexpr std::size_t kBlockLength = 16;
constexpr const char *kSocketFileName = "pxsim.sock";
constexpr const char *kSocketEnvironmentVariable = "DOVRANE_SIM";

// The socket used when none is named: pxsim.sock in $XDG_RUNTIME_DIR, else in
// $TMPDIR, else in /tmp.
std::string DefaultSocketPath();

// A device path names one virtual interface. The '/' after the ID ends it, so
// no path is a prefix of another ("pxsim:1/" is not a prefix of "pxsim:10/").
std::string DevicePath(uint32_t id);
std::optional<uint32_t> ParseDevicePath(std::string_view path);

// A decimal number of at most ten digits, digits only, within [min, max]
// (64 bits wide, as long is 32 bits on Windows).
std::optional<int64_t> ParseDecimal(std::string_view text, int64_t min, int64_t max);

// Decimal ID of a device as written in requests: 1..4294967295, digits only.
std::optional<uint32_t> ParseId(std::string_view text);

// Bytes as upper-case hex pairs; `spaced` puts one space between pairs.
std::string HexBytes(const uint8_t *bytes, std::size_t count, bool spaced);
inline std::string HexBytes(const std::vector<uint8_t> &bytes, bool spaced)
{
    return HexBytes(bytes.data(), bytes.size(), spaced);
}
// Parses hex pairs, spaces between pairs allowed; nullopt on any other
// character, an odd digit count or more than maxBytes bytes.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, std::size_t maxBytes);

// A 16-bit hex number with an optional 0x prefix ("0EF5", "0x0ef5").
std::optional<uint16_t> ParseHex16(std::string_view text);

// A USB interface number as written in requests: -1 (none) or 0..255.
std::optional<int> ParseInterfaceNumber(std::string_view text);

// Splits a line at single spaces; empty words are kept, so a doubled space
// shows up as an error in the caller's word count.
std::vector<std::string_view> SplitWords(std::string_view line);

// A reply to one command request, as a client collects it line by line:
// the "data" lines, then the "ok" or "err" line that ends it.
struct Reply {
    bool ok = false;
    std::string value;  // after "ok " or "err "
    std::vector<std::string> data;  // the "data" lines, without the word
};
// Takes one received line into reply. True when the line ended the reply
// ("ok [value]" or "err [message]"); other lines than those and "data ..."
// are passed over.
bool TakeReplyLine(Reply &reply, std::string_view line);

// What the list request tells of one virtual HID interface.
struct InterfaceRecord {
    uint32_t id = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
    bool capabilitiesReadable = true;
    std::string fault = "none";
};
// "<id> <vendor> <product> <interface> <caps> <fault>", e.g. "3 0EF5 3013 1 1 none".
std::string FormatInterfaceRecord(const InterfaceRecord &record);
std::optional<InterfaceRecord> ParseInterfaceRecord(std::string_view text);

}  // namespace pxsim

#endif
