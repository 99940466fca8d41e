// The rig's firmware and pxsim answer alike: every request kind, malformed
// ones and every fault, compared byte for byte (pxsim's reports carry the
// report ID in front, the wire's do not).
#include "remote_logic.h"

#include "crc16.h"
#include "virtual_device.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using kernel_rig::Block;
using kernel_rig::Model;

std::vector<uint8_t> StoreRequest(const Block &block, bool crcHighFirst = true) {
    std::vector<uint8_t> wire(24, 0);
    wire[0] = 0x1B;
    wire[1] = 0x01;
    wire[4] = 0x10;
    wire[5] = 0x10;
    const uint16_t crc = kernel_rig::Crc16Cms(block.data(), block.size());
    wire[6] = static_cast<uint8_t>(crcHighFirst ? crc >> 8 : crc & 0xFF);
    wire[7] = static_cast<uint8_t>(crcHighFirst ? crc & 0xFF : crc >> 8);
    std::copy(block.begin(), block.end(), wire.begin() + 8);
    return wire;
}

std::vector<uint8_t> FetchRequest() {
    std::vector<uint8_t> wire(24, 0);
    wire[0] = 0x1B;
    wire[1] = 0x02;
    wire[4] = 0x10;
    wire[5] = 0x10;
    return wire;
}

// The requests both sides get: well-formed ones and each way of being malformed.
std::vector<std::vector<uint8_t>> Requests() {
    const Block custom{0x00, 0x01, 0x06, 0x00, 0x07, 0x45, 0x01, 0x00, 0x08, 0x00, 0x09, 0x04, 0xF0, 0x28, 0x00, 0x00};
    std::vector<std::vector<uint8_t>> requests{FetchRequest(), StoreRequest(custom), FetchRequest(),
                                               StoreRequest(custom, false)};
    for (std::size_t at : {0u, 2u, 3u, 4u, 5u}) {
        auto broken = FetchRequest();
        broken[at] ^= 0x40;
        requests.push_back(broken);
    }
    auto unknown = FetchRequest();
    unknown[1] = 0x03;
    requests.push_back(unknown);
    auto shortRequest = FetchRequest();
    shortRequest.resize(23);
    requests.push_back(shortRequest);
    auto longRequest = FetchRequest();
    longRequest.push_back(0);
    requests.push_back(longRequest);
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        Block block;
        for (auto &byte : block) byte = static_cast<uint8_t>(random());
        requests.push_back(StoreRequest(block));
        requests.push_back(FetchRequest());
    }
    return requests;
}

void ExpectSameAnswers(Model model, const std::string &fault) {
    const auto rigFault = kernel_rig::ParseFault(fault);
    const auto simFault = pxsim::ParseFault(fault);
    ASSERT_TRUE(rigFault && simFault) << fault;
    kernel_rig::RemoteLogic firmware(model);
    firmware.SetFault(*rigFault);
    const pxsim::Identity identity{0x0EF5, model == Model::Px10 ? pxsim::kPx10ProductId : pxsim::kPx20ProductId, 1, true};
    pxsim::VirtualDevice sim(1, identity, *pxsim::FactoryBlock(identity));
    sim.SetFault(*simFault);
    ASSERT_EQ(Block(sim.Block()), firmware.Keys());

    for (const auto &wire : Requests()) {
        std::vector<uint8_t> withId{0x00};
        withId.insert(withId.end(), wire.begin(), wire.end());
        const kernel_rig::Reply reply = firmware.Receive(wire.data(), wire.size());
        const pxsim::RequestOutcome outcome = sim.Receive(withId.data(), withId.size());
        const std::string what = fault + " " + kernel_rig::HexLine(wire.data(), wire.size());
        ASSERT_EQ(reply.unplug, outcome.unplug) << what;
        ASSERT_EQ(reply.answer.has_value(), outcome.answer.has_value()) << what;
        if (reply.answer) {
            ASSERT_EQ(outcome.answer->front(), 0x00) << what;
            const std::vector<uint8_t> simWire(outcome.answer->begin() + 1, outcome.answer->end());
            EXPECT_EQ(*reply.answer, simWire) << what;
            EXPECT_EQ(reply.delayMs, outcome.delayMs) << what;
        }
        EXPECT_EQ(Block(sim.Block()), firmware.Keys()) << what;
    }
}

TEST(FirmwareAnswersAsPxsim, EveryFaultBothModels) {
    for (const char *fault : {"none", "silent", "late=1234", "bad-ack", "bad-crc", "crc-swapped", "short",
                              "unplug-on-request"}) {
        ExpectSameAnswers(Model::Px10, fault);
        ExpectSameAnswers(Model::Px20, fault);
    }
}

// The CRC both sides share against the catalogue's check value of CRC-16/CMS.
TEST(FirmwareAnswersAsPxsim, CrcIsCrc16Cms) {
    const char text[] = "123456789";
    const auto *bytes = reinterpret_cast<const uint8_t *>(text);
    EXPECT_EQ(kernel_rig::Crc16Cms(bytes, 9), 0xAEE7);
    EXPECT_EQ(pxsim::Crc16Cms(bytes, 9), 0xAEE7);
}

TEST(FirmwareAnswersAsPxsim, FaultNamesRoundTrip) {
    for (const char *name : {"none", "silent", "late=0", "late=60000", "bad-ack", "bad-crc", "crc-swapped", "short",
                             "unplug-on-request"}) {
        const auto fault = kernel_rig::ParseFault(name);
        ASSERT_TRUE(fault) << name;
        EXPECT_EQ(kernel_rig::FaultName(*fault), name);
    }
    for (const char *name : {"", "late=", "late=-1", "late=60001", "late=1x", "loud"}) {
        EXPECT_FALSE(kernel_rig::ParseFault(name)) << name;
        EXPECT_FALSE(pxsim::ParseFault(name)) << name;
    }
}

}  // namespace
