/*
 * Parses a model name, gives the model's product ID, and stands between raw wire reports and
 * pxsim's device model: a request gets an ID byte in front, and an answer loses its first byte.
 */
#include "remote_logic.h"

namespace kernel_rig {

namespace {

pxsim::Identity IdentityOf(Model model)
{
    return {pxsim::kRemoteVendorId, ProductId(model), pxsim::kKeyDataInterface, true};
}

}  // namespace

std::optional<Model> ParseModel(std::string_view name)
{
    if (name == "px10") return Model::Px10;
    if (name == "px20") return Model::Px20;
    return std::nullopt;
}

uint16_t ProductId(Model model)
{
    return model == Model::Px10 ? pxsim::kPx10ProductId : pxsim::kPx20ProductId;
}

RemoteLogic::RemoteLogic(Model model) : m_device(1, IdentityOf(model), *pxsim::FactoryBlock(IdentityOf(model)))
{}

void RemoteLogic::SetFault(const pxsim::Fault &fault, int afterRequests)
{
    // Runs on both paths, so a fault set at once also cancels one still waiting.
    m_waitingFault.reset();
    if (afterRequests <= 0) {
        m_device.SetFault(fault);
        return;
    }
    m_waitingFault = fault;
    m_requestsBeforeFault = afterRequests;
}

Reply RemoteLogic::Receive(const uint8_t *report, std::size_t length)
{
    // The count is tested before it drops: with afterRequests 1, the first request sees 1 and is
    // answered as before, the second sees 0 and meets the fault.
    if (m_waitingFault && m_requestsBeforeFault-- == 0) {
        m_device.SetFault(*m_waitingFault);
        m_waitingFault.reset();
    }
    // pxsim's model wants the report ID in front; on the wire there is none.
    std::vector<uint8_t> withId{0x00};
    withId.insert(withId.end(), report, report + length);
    pxsim::RequestOutcome outcome = m_device.Receive(withId.data(), withId.size());
    Reply reply;
    reply.delayMs = outcome.delayMs;
    reply.unplug = outcome.unplug;
    if (outcome.answer) reply.answer = std::vector<uint8_t>(outcome.answer->begin() + 1, outcome.answer->end());
    return reply;
}

}  // namespace kernel_rig
