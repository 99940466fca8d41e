// One virtual HID interface held by pxsim: its USB identity, and for the
// remote's key data interface the stored 16-byte block and how it answers
// the 25-byte key data requests.
#ifndef PXSIM_VIRTUAL_DEVICE_H
#define PXSIM_VIRTUAL_DEVICE_H

#include "fault.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pxsim {

constexpr uint16_t kRemoteVendorId = 0x0EF5;
constexpr uint16_t kPx10ProductId = 0x3013;
constexpr uint16_t kPx20ProductId = 0x3014;
constexpr int kKeyDataInterface = 1;

using KeyBlock = std::array<uint8_t, 16>;

struct Identity {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = 0;
    bool capabilitiesReadable = true;

    bool operator==(const Identity &) const = default;
};

// True for the interface that carries the remote's key data: the remote's
// vendor, either model's product, interface 1.
bool CarriesKeyData(const Identity &identity);

// The block a remote holds when it leaves the factory; nullopt for an
// interface that holds no key data.
std::optional<KeyBlock> FactoryBlock(const Identity &identity);

// What the device does with one output report.
struct RequestOutcome {
    std::optional<std::vector<uint8_t>> answer;  // input report to send, report ID first
    int delayMs = 0;  // when to send it
    bool unplug = false;  // the device leaves now
    bool blockChanged = false;  // the stored block changed
};

class VirtualDevice {
public:
    // Lines kept in the log; older ones are dropped first.
    static constexpr std::size_t kMaxLogLines = 10000;
    // Length of the answer under the "short" fault: the block and two of the
    // three acknowledgement bytes arrive, the 0xFA and the CRC do not.
    static constexpr std::size_t kShortAnswerLength = 19;

    VirtualDevice(uint32_t id, const Identity &identity, const KeyBlock &block);

    uint32_t Id() const { return m_id; }
    const Identity &GetIdentity() const { return m_identity; }
    const KeyBlock &Block() const { return m_block; }
    void SetBlock(const KeyBlock &block) { m_block = block; }
    const Fault &GetFault() const { return m_fault; }
    void SetFault(const Fault &fault) { m_fault = fault; }
    const std::deque<std::string> &Log() const { return m_log; }

    // Logs the report and decides the answer. A store whose CRC does not match
    // its block, an unknown command or a malformed header is refused with the
    // acknowledgement 0x1B 0x00 0xFB and changes nothing. Faults change only
    // the answer, except "silent" and "unplug-on-request": then the device
    // never acts on the request.
    RequestOutcome Receive(const uint8_t *report, std::size_t length);

private:
    std::vector<uint8_t> BuildAnswer(bool accepted) const;
    void ApplyFault(RequestOutcome &outcome) const;

    uint32_t m_id;
    Identity m_identity;
    KeyBlock m_block;
    Fault m_fault;
    std::deque<std::string> m_log;
};

}  // namespace pxsim

#endif
