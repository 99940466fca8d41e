/*
 * Simulates the remote's side of the key data exchange: each output report is logged, checked,
 * perhaps stored, and turned into an outcome for the caller to carry out. Receive first settles
 * whether there is an answer at all, then updates the stored block, has BuildAnswer form a correct
 * reply from it, and lets ApplyFault spoil or delay that reply last. Nothing here sends or waits;
 * the delay and the unplugging are only reported in the outcome.
 */
#include "virtual_device.h"

#include "crc16.h"
#include "sim_protocol.h"

#include <algorithm>

namespace pxsim {

namespace {

// The request, report ID at byte 0.
constexpr std::size_t kReqMarker = 1;
constexpr std::size_t kReqCommand = 2;
constexpr std::size_t kReqZero0 = 3;
constexpr std::size_t kReqZero1 = 4;
constexpr std::size_t kReqLength0 = 5;
constexpr std::size_t kReqLength1 = 6;
// Requests carry the CRC high byte first, while answers carry it low byte first.
constexpr std::size_t kReqCrcHigh = 7;
constexpr std::size_t kReqCrcLow = 8;
constexpr std::size_t kReqBlock = 9;

constexpr uint8_t kMarker = 0x1B;
constexpr uint8_t kCommandStore = 0x01;
constexpr uint8_t kCommandFetch = 0x02;
constexpr uint8_t kBlockLengthByte = 0x10;

// The answer.
constexpr std::size_t kAnsBlock = 1;
constexpr std::size_t kAnsAck0 = 17;
constexpr std::size_t kAnsAck1 = 18;
constexpr std::size_t kAnsAck2 = 19;
constexpr std::size_t kAnsCrcLow = 23;
constexpr std::size_t kAnsCrcHigh = 24;

constexpr uint8_t kAckAccepted = 0xFA;
constexpr uint8_t kAckRefused = 0xFB;

constexpr KeyBlock kPx10Factory{0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00,
                                0x4B, 0x00, 0x51, 0x00, 0x52, 0x00, 0x00, 0x00};
constexpr KeyBlock kPx20Factory{0x00, 0x00, 0x4B, 0x00, 0x4E, 0x00, 0x05, 0x00,
                                0x3E, 0x00, 0x52, 0x00, 0x51, 0x00, 0x00, 0x00};

}  // namespace

bool CarriesKeyData(const Identity &identity)
{
    return identity.vendorId == kRemoteVendorId &&
           (identity.productId == kPx10ProductId || identity.productId == kPx20ProductId) &&
           identity.interfaceNumber == kKeyDataInterface;
}

std::optional<KeyBlock> FactoryBlock(const Identity &identity)
{
    // Past this check the product is one of the two models, so the choice below needs no third
    // case.
    if (!CarriesKeyData(identity)) return std::nullopt;
    return identity.productId == kPx10ProductId ? kPx10Factory : kPx20Factory;
}

VirtualDevice::VirtualDevice(uint32_t id, const Identity &identity, const KeyBlock &block)
    : m_id(id), m_identity(identity), m_block(block)
{}

RequestOutcome VirtualDevice::Receive(const uint8_t *report, std::size_t length)
{
    // Logging comes before every early return, so requests that get no answer are recorded too.
    if (m_log.size() == kMaxLogLines) m_log.pop_front();
    m_log.push_back(HexBytes(report, length, true));

    RequestOutcome outcome;
    if (m_fault.kind == FaultKind::UnplugOnRequest) {
        outcome.unplug = true;
        return outcome;
    }
    // Other interfaces, and reports of another size, get no answer.
    if (!CarriesKeyData(m_identity) || length != kReportLength || m_fault.kind == FaultKind::Silent) {
        return outcome;
    }

    bool headerValid = report[0] == 0 && report[kReqMarker] == kMarker && report[kReqZero0] == 0 &&
                       report[kReqZero1] == 0 && report[kReqLength0] == kBlockLengthByte &&
                       report[kReqLength1] == kBlockLengthByte;
    bool accepted = false;
    // A fetch is accepted on its header alone; its CRC and block bytes are not looked at.
    if (headerValid && report[kReqCommand] == kCommandFetch) {
        accepted = true;
    } else if (headerValid && report[kReqCommand] == kCommandStore) {
        // A CRC of 0x1234 must arrive as 0x12 in byte 7 and 0x34 in byte 8.
        uint16_t crc = Crc16Cms(report + kReqBlock, kBlockLength);
        if (report[kReqCrcHigh] == (crc >> 8) && report[kReqCrcLow] == (crc & 0xFF)) {
            KeyBlock block;
            std::copy_n(report + kReqBlock, kBlockLength, block.begin());
            // Compared before the assignment, or it would always be false. Storing the block
            // already held is accepted but reports no change.
            outcome.blockChanged = block != m_block;
            m_block = block;
            accepted = true;
        }
    }
    // Built after the store, so an accepted store is answered with the new block and a refused one
    // with the old. ApplyFault needs the answer to exist.
    outcome.answer = BuildAnswer(accepted);
    ApplyFault(outcome);
    return outcome;
}

std::vector<uint8_t> VirtualDevice::BuildAnswer(bool accepted) const
{
    std::vector<uint8_t> answer(kReportLength, 0);
    std::copy(m_block.begin(), m_block.end(), answer.begin() + kAnsBlock);
    answer[kAnsAck0] = kMarker;
    answer[kAnsAck1] = 0x00;
    answer[kAnsAck2] = accepted ? kAckAccepted : kAckRefused;
    uint16_t crc = Crc16Cms(m_block.data(), m_block.size());
    // A CRC of 0x1234 goes out as 0x34 in byte 23 and 0x12 in byte 24.
    answer[kAnsCrcLow] = static_cast<uint8_t>(crc & 0xFF);
    answer[kAnsCrcHigh] = static_cast<uint8_t>(crc >> 8);
    return answer;
}

void VirtualDevice::ApplyFault(RequestOutcome &outcome) const
{
    std::vector<uint8_t> &answer = *outcome.answer;
    switch (m_fault.kind) {
    case FaultKind::Late:
        outcome.delayMs = m_fault.delayMs;
        break;
    case FaultKind::BadAck:
        // Only the reply claims refusal: a valid store has already taken effect, and blockChanged
        // still says so.
        answer[kAnsAck2] = kAckRefused;
        break;
    case FaultKind::BadCrc:
        // Both bytes flipped: wrong in either byte order.
        answer[kAnsCrcLow] ^= 0xFF;
        answer[kAnsCrcHigh] ^= 0xFF;
        break;
    case FaultKind::CrcSwapped:
        std::swap(answer[kAnsCrcLow], answer[kAnsCrcHigh]);
        break;
    case FaultKind::Short:
        answer.resize(kShortAnswerLength);
        break;
    case FaultKind::None:
    // Receive returns before building an answer for the next two kinds, so they don't get here.
    case FaultKind::Silent:
    case FaultKind::UnplugOnRequest:
        break;
    }
}

}  // namespace pxsim
