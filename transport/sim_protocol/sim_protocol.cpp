/*
 * Turns the text of the line protocol into values and back, keeping no state between calls. The
 * number, path and record parsers are strict and answer nullopt for bad input, and the larger ones
 * are built from the smaller: a device path goes through ParseId to ParseDecimal, and an interface
 * record is split into words that each get their own check. A client hands received lines to
 * TakeReplyLine one by one, with the same Reply, until it returns true.
 */
#include "sim_protocol.h"

#include <charconv>
#include <cstdlib>

namespace pxsim {

namespace {

constexpr std::string_view kPathPrefix = "pxsim:";
constexpr std::string_view kDataWord = "data";
constexpr std::string_view kOkWord = "ok";
constexpr std::string_view kErrWord = "err";

// The rest of a line that is `word` alone or `word` and a space; nullopt
// for any other line.
std::optional<std::string_view> AfterWord(std::string_view line, std::string_view word)
{
    // substr stops at the end of a line shorter than the word, so such a line simply compares
    // unequal.
    if (line.substr(0, word.size()) != word) return std::nullopt;
    if (line.size() == word.size()) return std::string_view();
    // Keeps a longer word from matching: "okay" is not "ok" with a value. "ok " does match and
    // gives an empty rest, the same as "ok".
    if (line[word.size()] != ' ') return std::nullopt;
    return line.substr(word.size() + 1);
}
constexpr char kPathEnd = '/';

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int64_t> ParseDecimal(std::string_view text, int64_t min, int64_t max)
{
    // Ten digits are at most 9999999999, so the sum below cannot overflow 64 bits whatever the
    // range asked for.
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string DefaultSocketPath()
{
    for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char *dir = std::getenv(name);
        // A variable that is set but empty counts as unset, otherwise the socket would land in the
        // root directory.
        if (dir != nullptr && dir[0] != '\0') return std::string(dir) + "/" + kSocketFileName;
    }
    return std::string("/tmp/") + kSocketFileName;
}

std::string DevicePath(uint32_t id)
{
    return std::string(kPathPrefix) + std::to_string(id) + kPathEnd;
}

std::optional<uint32_t> ParseDevicePath(std::string_view path)
{
    // The shortest path is the prefix, one digit and the '/'. For "pxsim:12/" the ID is the 9 - 6
    // - 1 = 2 characters after the prefix, "12".
    if (path.size() < kPathPrefix.size() + 2 || path.substr(0, kPathPrefix.size()) != kPathPrefix ||
        path.back() != kPathEnd) {
        return std::nullopt;
    }
    return ParseId(path.substr(kPathPrefix.size(), path.size() - kPathPrefix.size() - 1));
}

std::optional<uint32_t> ParseId(std::string_view text)
{
    if (!text.empty() && text[0] == '0') return std::nullopt;  // one spelling per ID
    // The upper bound is the largest uint32_t, so the cast below loses nothing.
    auto value = ParseDecimal(text, 1, 4294967295);
    if (!value) return std::nullopt;
    return static_cast<uint32_t>(*value);
}

std::string HexBytes(const uint8_t *bytes, std::size_t count, bool spaced)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        if (spaced && i > 0) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, std::size_t maxBytes)
{
    std::vector<uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        // Spaces are skipped only where a pair could start, so "0A 1B" passes and "0 A" fails.
        // Empty or all-space text gives an empty vector, not nullopt.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        // The limit is tested before the byte is added, so exactly maxBytes bytes still pass.
        if (high < 0 || low < 0 || bytes.size() == maxBytes) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
        i += 2;
    }
    return bytes;
}

std::optional<uint16_t> ParseHex16(std::string_view text)
{
    // A bare "0x" keeps its prefix and then fails on the 'x'. The four-digit limit applies after
    // the prefix is gone, so the value fits 16 bits.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return static_cast<uint16_t>(value);
}

std::optional<int> ParseInterfaceNumber(std::string_view text)
{
    // Handled first because ParseDecimal takes no sign.
    if (text == "-1") return -1;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    auto value = ParseDecimal(text, 0, 255);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// The words are views into the line, so its text must outlive them. An empty line gives one empty
// word, and "a  b" gives "a", "" and "b".
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            words.push_back(line.substr(start));
            break;
        }
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

bool TakeReplyLine(Reply &reply, std::string_view line)
{
    // Data lines pile up in the reply, so each request needs a fresh one.
    if (auto data = AfterWord(line, kDataWord)) {
        reply.data.emplace_back(*data);
        return false;
    }
    if (auto value = AfterWord(line, kOkWord)) {
        reply.ok = true;
        reply.value = std::string(*value);
        return true;
    }
    if (auto message = AfterWord(line, kErrWord)) {
        reply.ok = false;
        reply.value = std::string(*message);
        return true;
    }
    return false;
}

std::string FormatInterfaceRecord(const InterfaceRecord &record)
{
    // High byte first, so 0x0EF5 is written "0EF5", leading zero included.
    const uint8_t vendor[] = {static_cast<uint8_t>(record.vendorId >> 8), static_cast<uint8_t>(record.vendorId)};
    const uint8_t product[] = {static_cast<uint8_t>(record.productId >> 8), static_cast<uint8_t>(record.productId)};
    // An empty fault, or one with a space in it, makes a record that ParseInterfaceRecord refuses.
    return std::to_string(record.id) + " " + HexBytes(vendor, 2, false) + " " + HexBytes(product, 2, false) + " " +
           std::to_string(record.interfaceNumber) + " " + (record.capabilitiesReadable ? "1" : "0") + " " +
           record.fault;
}

std::optional<InterfaceRecord> ParseInterfaceRecord(std::string_view text)
{
    auto words = SplitWords(text);
    // This check must come before any word is indexed.
    if (words.size() != 6) return std::nullopt;
    InterfaceRecord record;
    auto id = ParseId(words[0]);
    auto vendor = ParseHex16(words[1]);
    auto product = ParseHex16(words[2]);
    if (!id || !vendor || !product || words[5].empty()) return std::nullopt;
    auto number = ParseInterfaceNumber(words[3]);
    if (!number) return std::nullopt;
    if (words[4] != "0" && words[4] != "1") return std::nullopt;
    record.id = *id;
    record.vendorId = *vendor;
    record.productId = *product;
    record.interfaceNumber = *number;
    record.capabilitiesReadable = words[4] == "1";
    record.fault = std::string(words[5]);
    return record;
}

}  // namespace pxsim
