#include "remote_logic.h"

#include <algorithm>
#include <charconv>

namespace kernel_rig {

namespace {

// A request on the wire.
constexpr std::size_t kMarkerAt = 0;
constexpr std::size_t kCommandAt = 1;
constexpr std::size_t kCrcHighAt = 6;
constexpr std::size_t kCrcLowAt = 7;
constexpr std::size_t kRequestBlockAt = 8;
constexpr uint8_t kMarker = 0x1B;
constexpr uint8_t kStore = 0x01;
constexpr uint8_t kFetch = 0x02;
constexpr uint8_t kLength = 0x10;

// An answer on the wire.
constexpr std::size_t kAckAt = 16;
constexpr std::size_t kAnswerCrcLowAt = 22;
constexpr std::size_t kAnswerCrcHighAt = 23;
constexpr uint8_t kAccepted = 0xFA;
constexpr uint8_t kRefused = 0xFB;

}  // namespace

std::optional<Model> ParseModel(std::string_view name) {
    if (name == "px10") return Model::Px10;
    if (name == "px20") return Model::Px20;
    return std::nullopt;
}

uint16_t ProductId(Model model) { return model == Model::Px10 ? 0x3013 : 0x3014; }

Block FactoryBlock(Model model) {
    // Six keys, two bytes each (modifiers, key), and two reserved bytes.
    if (model == Model::Px10) return {0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00, 0x4B, 0x00, 0x51, 0x00, 0x52, 0x00, 0x00, 0x00};
    return {0x00, 0x00, 0x4B, 0x00, 0x4E, 0x00, 0x05, 0x00, 0x3E, 0x00, 0x52, 0x00, 0x51, 0x00, 0x00, 0x00};
}

uint16_t Crc16Cms(const uint8_t *data, std::size_t count) {
    uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc = static_cast<uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit) {
            const bool top = (crc & 0x8000) != 0;
            crc = static_cast<uint16_t>(crc << 1);
            if (top) crc ^= 0x8005;
        }
    }
    return crc;
}

std::optional<Fault> ParseFault(std::string_view text) {
    static constexpr std::pair<std::string_view, FaultKind> kNames[] = {
        {"none", FaultKind::None},       {"silent", FaultKind::Silent},
        {"bad-ack", FaultKind::BadAck},  {"bad-crc", FaultKind::BadCrc},
        {"crc-swapped", FaultKind::CrcSwapped}, {"short", FaultKind::Short},
        {"unplug-on-request", FaultKind::UnplugOnRequest},
    };
    for (const auto &[name, kind] : kNames) {
        if (text == name) return Fault{kind, 0};
    }
    constexpr std::string_view kLate = "late=";
    if (text.substr(0, kLate.size()) != kLate) return std::nullopt;
    const std::string_view digits = text.substr(kLate.size());
    int delay = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), delay);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || delay < 0 || delay > kMaxLateMs) {
        return std::nullopt;
    }
    return Fault{FaultKind::Late, delay};
}

std::string FaultName(const Fault &fault) {
    switch (fault.kind) {
    case FaultKind::None: return "none";
    case FaultKind::Silent: return "silent";
    case FaultKind::Late: return "late=" + std::to_string(fault.delayMs);
    case FaultKind::BadAck: return "bad-ack";
    case FaultKind::BadCrc: return "bad-crc";
    case FaultKind::CrcSwapped: return "crc-swapped";
    case FaultKind::Short: return "short";
    case FaultKind::UnplugOnRequest: return "unplug-on-request";
    }
    return "none";
}

Reply RemoteLogic::Receive(const uint8_t *report, std::size_t length) {
    Reply reply;
    if (m_fault.kind == FaultKind::UnplugOnRequest) {
        reply.unplug = true;
        return reply;
    }
    // A report of another length, or a silent remote: no answer.
    if (length != kWireReportLength || m_fault.kind == FaultKind::Silent) return reply;

    const bool header = report[kMarkerAt] == kMarker && report[2] == 0 && report[3] == 0 && report[4] == kLength &&
                        report[5] == kLength;
    bool accepted = false;
    if (header && report[kCommandAt] == kFetch) {
        accepted = true;
    } else if (header && report[kCommandAt] == kStore) {
        const uint16_t crc = Crc16Cms(report + kRequestBlockAt, m_block.size());
        if (report[kCrcHighAt] == (crc >> 8) && report[kCrcLowAt] == (crc & 0xFF)) {
            std::copy_n(report + kRequestBlockAt, m_block.size(), m_block.begin());
            accepted = true;
        }
    }
    std::vector<uint8_t> answer = Answer(accepted);
    switch (m_fault.kind) {
    case FaultKind::Late: reply.delayMs = m_fault.delayMs; break;
    case FaultKind::BadAck: answer[kAckAt + 2] = kRefused; break;
    case FaultKind::BadCrc:
        answer[kAnswerCrcLowAt] ^= 0xFF;
        answer[kAnswerCrcHighAt] ^= 0xFF;
        break;
    case FaultKind::CrcSwapped: std::swap(answer[kAnswerCrcLowAt], answer[kAnswerCrcHighAt]); break;
    case FaultKind::Short: answer.resize(kShortAnswerLength); break;
    case FaultKind::None:
    case FaultKind::Silent:
    case FaultKind::UnplugOnRequest: break;
    }
    reply.answer = std::move(answer);
    return reply;
}

std::vector<uint8_t> RemoteLogic::Answer(bool accepted) const {
    std::vector<uint8_t> answer(kWireReportLength, 0);
    std::copy(m_block.begin(), m_block.end(), answer.begin());
    answer[kAckAt] = kMarker;
    answer[kAckAt + 1] = 0x00;
    answer[kAckAt + 2] = accepted ? kAccepted : kRefused;
    const uint16_t crc = Crc16Cms(m_block.data(), m_block.size());
    answer[kAnswerCrcLowAt] = static_cast<uint8_t>(crc & 0xFF);
    answer[kAnswerCrcHighAt] = static_cast<uint8_t>(crc >> 8);
    return answer;
}

std::string HexLine(const uint8_t *bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<std::vector<uint8_t>> ParseHex(std::string_view text) {
    std::vector<uint8_t> bytes;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || digit(text[i]) < 0 || digit(text[i + 1]) < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(digit(text[i]) << 4 | digit(text[i + 1])));
        i += 2;
    }
    return bytes;
}

}  // namespace kernel_rig
