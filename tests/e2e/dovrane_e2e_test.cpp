// Dovrane.dll end to end against pxsim: discovery and the match rule, open,
// the key data exchange on the wire, unplug and presence.
#include "e2e_fixture.h"
#include "fault_cases.h"
#include "../support/remote_test_values.h"

#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

INSTANTIATE_TEST_SUITE_P(Transports, DovraneE2ETest, ::testing::ValuesIn(kTransports),
                         [](const auto &info) { return std::string(TransportName(info.param)); });

TEST_P(DovraneE2ETest, ReadsFactoryBlockStoresAndReadsBack)
{
    std::string id = sim->Plug("px10");
    EXPECT_EQ(dovrane->IsOpenDevice(), 0);
    ASSERT_EQ(dovrane->EnumDevice(0), 1);
    EXPECT_EQ(dovrane->EnumDevice(1), 0);
    ASSERT_EQ(dovrane->OpenDevice(0, 0), 1);
    EXPECT_EQ(dovrane->IsOpenDevice(), 1);
    EXPECT_EQ(dovrane->IsOpenDeviceModel(0), 1);
    EXPECT_EQ(dovrane->IsOpenDeviceModel(1), 0);

    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kPx10Factory);

    const KeyBlock custom = BlockFromHex(kCustomBlock);
    ASSERT_EQ(dovrane->WriteKeyData(custom.data()), 1);
    EXPECT_EQ(sim->Keys(id), kCustomBlock);
    KeyBlock readBack{};
    ASSERT_EQ(dovrane->ReadKeyData(readBack.data()), 1);
    EXPECT_EQ(readBack, custom);

    // The remote saw exactly these reports: fetch, store (CRC 0x30EB high byte first), fetch.
    const std::string fetch = "00 1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string store = "00 1B 01 00 00 10 10 30 EB 00 01 06 00 07 45 01 00 08 00 09 04 F0 28 00 00";
    EXPECT_EQ(sim->Log(id), (std::vector<std::string>{fetch, store, fetch}));

    dovrane->CloseDevice();
    EXPECT_EQ(dovrane->IsOpenDevice(), 0);
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 0);
    EXPECT_EQ(sim->Log(id).size(), 3u);
}

TEST_P(DovraneE2ETest, EachModelReadsItsOwnRemote)
{
    std::string px10 = sim->Plug("px10");
    std::string px20 = sim->Plug("px20");
    sim->SetKeys(px20, kCustomBlock);
    struct Case {
        int model;
        const char *block;
    };
    for (const Case &c : {Case{0, kPx10Factory}, Case{1, kCustomBlock}}) {
        OpenFirst(c.model);
        KeyBlock block{};
        ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
        EXPECT_EQ(Hex(block), c.block) << c.model;
        dovrane->CloseDevice();
    }
    EXPECT_EQ(sim->Log(px10).size(), 1u);
    EXPECT_EQ(sim->Log(px20).size(), 1u);
}

// Only interface 1 of the remote's vendor and model product, with readable
// capabilities, is listed; everything else on the bus is passed over.
TEST_P(DovraneE2ETest, ListsOnlyTheRemotesKeyInterface)
{
    sim->Plug("mouse");
    sim->PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, 0);  // the remote's other interface
    sim->PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, -1);  // no interface number
    sim->PlugInterface(velorin_test::kVendorHex, velorin_test::kPx10ProductHex, 1, false);  // capabilities unreadable
    sim->PlugInterface("0EF6", velorin_test::kPx10ProductHex, 1);  // another vendor
    sim->PlugInterface(velorin_test::kVendorHex, "3015", 1);  // another product
    EXPECT_EQ(dovrane->EnumDevice(0), 0);
    EXPECT_EQ(dovrane->EnumDevice(1), 0);
    std::string px10 = sim->Plug("px10");
    std::string px20 = sim->Plug("px20");
    EXPECT_EQ(dovrane->EnumDevice(0), 1);
    EXPECT_EQ(dovrane->EnumDevice(1), 1);
    ASSERT_EQ(dovrane->OpenDevice(0, 0), 1);
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(sim->Log(px10).size(), 1u);
    EXPECT_EQ(sim->Log(px20).size(), 0u);
    EXPECT_EQ(dovrane->EnumDevice(2), -1);
    EXPECT_EQ(dovrane->EnumDevice(-1), -1);
}

TEST_P(DovraneE2ETest, ListsAtMostTenAndOpensByIndex)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 11; ++i)
        ids.push_back(sim->Plug("px20"));
    for (int i = 0; i < 11; ++i)
        sim->SetKeys(ids[i], "000" + std::string(1, "0123456789A"[i]) + std::string(28, '0'));
    ASSERT_EQ(dovrane->EnumDevice(1), 10);
    EXPECT_EQ(dovrane->OpenDevice(1, 10), 0);
    ASSERT_EQ(dovrane->OpenDevice(1, 9), 1);
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(block[1], 0x09);  // the tenth in the server's order
}

// Unplugging the open remote: the next enumeration drops it, and no other
// remote's path counts for it, not even one whose ID starts with the same digit.
TEST_P(DovraneE2ETest, PresenceFollowsTheOpenedRemoteOnly)
{
    std::string first = sim->Plug("px10");
    for (int i = 0; i < 9; ++i)
        sim->Plug("mouse");
    std::string tenth = sim->Plug("px10");  // ID 11 starts with the "1" of ID 1
    ASSERT_EQ(first, "1");
    ASSERT_EQ(tenth, "11");
    ASSERT_EQ(dovrane->EnumDevice(0), 2);
    ASSERT_EQ(dovrane->OpenDevice(0, 0), 1);
    EXPECT_EQ(dovrane->IsPluginDevice(0), 1);
    EXPECT_EQ(dovrane->IsPluginDevice(1), 0);

    sim->Unplug(first);
    auto start = Clock::now();
    KeyBlock block{};
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);  // the device is gone: fails at once
    EXPECT_LT(Clock::now() - start, kAtOnce);
    EXPECT_EQ(dovrane->IsPluginDevice(0), 1);  // no enumeration yet: the list still holds it
    ASSERT_EQ(dovrane->EnumDevice(0), 1);
    EXPECT_EQ(dovrane->IsPluginDevice(0), 0);
    dovrane->CloseDevice();
    EXPECT_EQ(dovrane->IsPluginDevice(0), 1);  // nothing open: any PX-10 counts
}

TEST_P(DovraneE2ETest, OpenOfVanishedRemoteFailsWithErrno)
{
    std::string id = sim->Plug("px10");
    ASSERT_EQ(dovrane->EnumDevice(0), 1);
    sim->Unplug(id);
    errno = 0;
    EXPECT_EQ(dovrane->OpenDevice(0, 0), 0);
    EXPECT_EQ(errno, ENODEV);
    EXPECT_EQ(dovrane->IsOpenDevice(), 0);
}

TEST_P(DovraneE2ETest, NothingIsFoundWhenPxsimIsGone)
{
    sim->Plug("px10");
    ASSERT_EQ(dovrane->EnumDevice(0), 1);
    ASSERT_EQ(sim->Stop(), 0);
    errno = 0;
    EXPECT_EQ(dovrane->OpenDevice(0, 0), 0);
    // The socket file went with the server; the TCP port is closed.
    EXPECT_EQ(errno, GetParam() == PxsimTransport::Tcp ? ECONNREFUSED : ENOENT);
    EXPECT_EQ(dovrane->EnumDevice(0), 0);
    EXPECT_EQ(dovrane->IsPluginDevice(0), 0);
}

}  // namespace
