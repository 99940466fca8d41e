// The word parsers of pxsim's wire protocol, each fed the whole input: what
// they accept must be exactly what their formatters write back (one spelling
// per ID and path), and hex must decode to the digits it was written with.
#include "fault.h"
#include "fuzz_support.h"
#include "sim_protocol.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using velorin::fuzz::AsText;

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

void CheckHexBytes(std::string_view text)
{
    for (const std::size_t maxBytes : {std::size_t{0}, std::size_t{16}, std::size_t{64}}) {
        const auto bytes = pxsim::ParseHexBytes(text, maxBytes);
        std::string digits;
        bool onlyHexAndSpaces = true;
        bool pairSplit = false;  // a space between the two digits of a pair
        for (char c : text) {
            if (c == ' ') {
                pairSplit = pairSplit || digits.size() % 2 != 0;
                continue;
            }
            if (!IsHexDigit(c)) onlyHexAndSpaces = false;
            digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (!bytes) {
            // Refused only for a reason the contract names: a character that is
            // neither a hex digit nor a space, an odd count, too many bytes, or
            // a pair split by a space.
            FUZZ_CHECK(!onlyHexAndSpaces || digits.size() % 2 != 0 || digits.size() / 2 > maxBytes || pairSplit);
            continue;
        }
        FUZZ_CHECK(onlyHexAndSpaces);
        FUZZ_CHECK(bytes->size() <= maxBytes);
        FUZZ_CHECK(pxsim::HexBytes(*bytes, false) == digits);
        FUZZ_CHECK(pxsim::ParseHexBytes(pxsim::HexBytes(*bytes, true), maxBytes) == bytes);
    }
}

void CheckNumbers(std::string_view text)
{
    if (const auto id = pxsim::ParseId(text)) {
        FUZZ_CHECK(*id >= 1);
        FUZZ_CHECK(std::to_string(*id) == text);
    }
    if (const auto path = pxsim::ParseDevicePath(text)) {
        FUZZ_CHECK(pxsim::DevicePath(*path) == text);
    }
    if (const auto number = pxsim::ParseInterfaceNumber(text)) {
        FUZZ_CHECK(*number >= -1 && *number <= 255);
        FUZZ_CHECK(std::to_string(*number) == text);
    }
    if (const auto value = pxsim::ParseHex16(text)) {
        std::string_view digits = text;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
        FUZZ_CHECK(!digits.empty() && digits.size() <= 4 && std::all_of(digits.begin(), digits.end(), IsHexDigit));
        FUZZ_CHECK(std::stoul(std::string(digits), nullptr, 16) == *value);
    }
    if (const auto fault = pxsim::ParseFault(text)) {
        FUZZ_CHECK(fault->delayMs >= 0 && fault->delayMs <= pxsim::kMaxLateMs);
        FUZZ_CHECK(fault->kind == pxsim::FaultKind::Late || fault->delayMs == 0);
        FUZZ_CHECK(pxsim::ParseFault(pxsim::FormatFault(*fault)) == fault);
    }
}

void CheckWordsAndRecord(std::string_view text)
{
    const auto words = pxsim::SplitWords(text);
    FUZZ_CHECK(words.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1);
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        FUZZ_CHECK(words[i].find(' ') == std::string_view::npos);
        joined += (i == 0 ? "" : " ") + std::string(words[i]);
    }
    FUZZ_CHECK(joined == text);

    const auto record = pxsim::ParseInterfaceRecord(text);
    if (!record) return;
    FUZZ_CHECK(words.size() == 6);
    FUZZ_CHECK(record->id >= 1 && record->interfaceNumber >= -1 && record->interfaceNumber <= 255);
    FUZZ_CHECK(!record->fault.empty() && record->fault.find(' ') == std::string::npos);
    const std::string formatted = pxsim::FormatInterfaceRecord(*record);
    const auto again = pxsim::ParseInterfaceRecord(formatted);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->id == record->id && again->vendorId == record->vendorId &&
               again->productId == record->productId && again->interfaceNumber == record->interfaceNumber &&
               again->capabilitiesReadable == record->capabilitiesReadable && again->fault == record->fault);
    FUZZ_CHECK(pxsim::FormatInterfaceRecord(*again) == formatted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = AsText(data, size);
    CheckHexBytes(text);
    CheckNumbers(text);
    CheckWordsAndRecord(text);
    return 0;
}
