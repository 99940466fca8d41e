// How the remote's configuration interface (USB interface 1) answers, as the
// gadget program plays it. Reports here are the bytes on the wire: the
// interface's reports carry no report ID, so a request is 24 bytes starting
// with the marker, and an answer 24 bytes starting with the block.
#ifndef KERNEL_RIG_REMOTE_LOGIC_H
#define KERNEL_RIG_REMOTE_LOGIC_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel_rig {

constexpr uint16_t kRemoteVendorId = 0x0EF5;
constexpr std::size_t kWireReportLength = 24;
// The "short" answer: the block and the first two acknowledgement bytes.
constexpr std::size_t kShortAnswerLength = 18;
constexpr int kMaxLateMs = 60000;

using Block = std::array<uint8_t, 16>;

enum class Model { Px10, Px20 };

std::optional<Model> ParseModel(std::string_view name);
uint16_t ProductId(Model model);
Block FactoryBlock(Model model);

// CRC-16/CMS: polynomial 0x8005, initial value 0xFFFF, no reflection, no final XOR.
uint16_t Crc16Cms(const uint8_t *data, std::size_t count);

enum class FaultKind { None, Silent, Late, BadAck, BadCrc, CrcSwapped, Short, UnplugOnRequest };

struct Fault {
    FaultKind kind = FaultKind::None;
    int delayMs = 0;  // Late only
};

// "none", "silent", "late=MS", "bad-ack", "bad-crc", "crc-swapped", "short", "unplug-on-request".
std::optional<Fault> ParseFault(std::string_view text);
std::string FaultName(const Fault &fault);

struct Reply {
    std::optional<std::vector<uint8_t>> answer;  // wire bytes to send on the interrupt IN endpoint
    int delayMs = 0;
    bool unplug = false;  // leave the bus now, before acting on the request
};

class RemoteLogic {
public:
    explicit RemoteLogic(Model model) : m_block(FactoryBlock(model)) {}

    const Block &Keys() const { return m_block; }
    void SetKeys(const Block &block) { m_block = block; }
    const Fault &CurrentFault() const { return m_fault; }
    void SetFault(const Fault &fault) { m_fault = fault; }

    // One output report as it came over the wire.
    Reply Receive(const uint8_t *report, std::size_t length);

private:
    std::vector<uint8_t> Answer(bool accepted) const;

    Block m_block;
    Fault m_fault;
};

// "1B 02 00 ..." (upper case, one space between bytes).
std::string HexLine(const uint8_t *bytes, std::size_t count);
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text);

}  // namespace kernel_rig

#endif
