// How the remote's configuration interface (USB interface 1) answers, as the
// gadget program plays it: pxsim's model of the remote, behind reports as
// they cross the wire. The interface's reports carry no report ID, so a
// request on the wire is 24 bytes starting with the marker, and an answer
// 24 bytes starting with the block; pxsim's model takes and gives them with
// the report ID byte in front.
#ifndef KERNEL_RIG_REMOTE_LOGIC_H
#define KERNEL_RIG_REMOTE_LOGIC_H

#include "sim_protocol.h"
#include "virtual_device.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kernel_rig {

constexpr std::size_t kWireReportLength = pxsim::kReportLength - 1;

using Block = pxsim::KeyBlock;

enum class Model {
    Px10,
    Px20
};

std::optional<Model> ParseModel(std::string_view name);
uint16_t ProductId(Model model);

struct Reply {
    std::optional<std::vector<uint8_t>> answer;  // wire bytes to send on the interrupt IN endpoint
    int delayMs = 0;
    bool unplug = false;  // leave the bus now, before acting on the request
};

class RemoteLogic {
public:
    explicit RemoteLogic(Model model);

    const Block &Keys() const { return m_device.Block(); }
    void SetKeys(const Block &block) { m_device.SetBlock(block); }
    const pxsim::Fault &CurrentFault() const { return m_device.GetFault(); }
    // The fault shows from the request after the next `afterRequests` ones;
    // until then the remote answers as it does now. A later call replaces a
    // fault still waiting.
    void SetFault(const pxsim::Fault &fault, int afterRequests = 0);

    // One output report as it came over the wire.
    Reply Receive(const uint8_t *report, std::size_t length);

private:
    pxsim::VirtualDevice m_device;
    std::optional<pxsim::Fault> m_waitingFault;
    int m_requestsBeforeFault = 0;
};

}  // namespace kernel_rig

#endif
