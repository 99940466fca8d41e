// Dovrane's Linux backend through its ten exports against remotes on the
// real USB, HID and hidraw stack: discovery, the exact bytes on the wire,
// every fault, unplug and replug, both models at once.
#include "checks_fixture.h"
#include "../../support/remote_test_values.h"

#include <dirent.h>
#include <thread>

namespace kernel_rig {
namespace {

constexpr uint8_t kUntouched = 0xAA;

KeyBlock Untouched()
{
    KeyBlock block;
    block.fill(kUntouched);
    return block;
}

// The opened remote's node, and what sysfs says about its USB interface.
struct OpenedInterface {
    std::string node;
    std::string interfaceNumber;
    std::string productId;
};

std::optional<OpenedInterface> Opened()
{
    const auto nodes = OpenHidrawNodes();
    if (nodes.size() != 1) return std::nullopt;
    const auto usbInterface = UsbInterfaceOf(nodes[0]);
    if (!usbInterface) return std::nullopt;
    return OpenedInterface{nodes[0], ReadAttribute(*usbInterface + "/bInterfaceNumber"),
                           ReadAttribute(*usbInterface + "/../idProduct")};
}

using Discovery = RigTest;

// Each remote shows two hidraw nodes, the keyboard and the configuration
// interface; only the latter is listed, under its own model only.
TEST_F(Discovery, ListsOnlyTheConfigurationInterfaceOfEachModel)
{
    for (const RemoteFirmware &remote : remotes) {
        ASSERT_TRUE(remote.Node(0)) << remote.Model() << ": no keyboard node";
        ASSERT_TRUE(remote.Node(1)) << remote.Model() << ": no configuration node";
    }
    for (int model : {kPx10, kPx20}) {
        const bool present = [&] {
            for (const RemoteFirmware &remote : remotes) {
                if (remote.Model() == (model == kPx10 ? "px10" : "px20")) return true;
            }
            return false;
        }();
        EXPECT_EQ(dovrane->EnumDevice(model), present ? 1 : 0) << "model " << model;
    }
}

TEST_F(Discovery, OpensInterfaceOneOfTheChosenModel)
{
    for (const RemoteFirmware &remote : remotes) {
        const int model = remote.Model() == "px10" ? kPx10 : kPx20;
        OpenFirst(model);
        const auto opened = Opened();
        ASSERT_TRUE(opened) << "the library should hold exactly one hidraw node open";
        EXPECT_EQ(opened->node, *remote.Node(1));
        EXPECT_EQ(opened->interfaceNumber, "01");
        EXPECT_EQ(opened->productId, remote.ProductId());
        EXPECT_EQ(dovrane->IsOpenDeviceModel(model), 1);
        dovrane->CloseDevice();
        EXPECT_TRUE(OpenHidrawNodes().empty());
    }
}

// The scenario's gadget shape, seen from the host: whether the configuration
// interface has an interrupt OUT endpoint (RIG_OUT_ENDPOINT=1) or takes its
// output reports as Set_Report on the control pipe (0).
TEST_F(Discovery, ConfigurationInterfaceHasTheEndpointsOfTheScenario)
{
    const char *expected = std::getenv("RIG_OUT_ENDPOINT");
    ASSERT_NE(expected, nullptr) << "the scenario must say whether the interface has an OUT endpoint";
    const bool outEndpoint = std::string(expected) == "1";
    for (const RemoteFirmware &remote : remotes) {
        const auto usbInterface = UsbInterfaceOf(*remote.Node(1));
        ASSERT_TRUE(usbInterface);
        EXPECT_EQ(ReadAttribute(*usbInterface + "/bNumEndpoints"), outEndpoint ? "02" : "01");
        int interruptIn = 0;
        int interruptOut = 0;
        DIR *dir = ::opendir(usbInterface->c_str());
        ASSERT_NE(dir, nullptr);
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind("ep_", 0) != 0) continue;
            const std::string endpoint = *usbInterface + "/" + name;
            if (ReadAttribute(endpoint + "/type") != "Interrupt") continue;
            const std::string direction = ReadAttribute(endpoint + "/direction");
            interruptIn += direction == "in";
            interruptOut += direction == "out";
        }
        ::closedir(dir);
        EXPECT_EQ(interruptIn, 1) << remote.Model();
        EXPECT_EQ(interruptOut, outEndpoint ? 1 : 0) << remote.Model();
    }
}

using Transfer = RigTest;

TEST_F(Transfer, FetchSendsTheRequestAndReturnsTheStoredBlock)
{
    for (const RemoteFirmware &remote : remotes) {
        const int model = remote.Model() == "px10" ? kPx10 : kPx20;
        OpenFirst(model);
        KeyBlock block = Untouched();
        ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
        EXPECT_EQ(Hex(block), model == kPx10 ? kPx10Factory : kPx20Factory);
        EXPECT_EQ(remote.Log(), std::vector<std::string>{FetchOnWire()});
        dovrane->CloseDevice();
    }
}

TEST_F(Transfer, StoreSendsTheBlockWithItsCrcHighByteFirst)
{
    const RemoteFirmware &remote = remotes.front();
    OpenFirst(remote.Model() == "px10" ? kPx10 : kPx20);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    ASSERT_EQ(dovrane->WriteKeyData(custom.data()), 1);
    EXPECT_EQ(remote.Log(), std::vector<std::string>{StoreOnWire(kCustomBlock)});
    EXPECT_EQ(remote.Keys(), kCustomBlock);
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock);
    EXPECT_EQ(remote.Log().size(), 2u);
}

// Each answer the remote sent is the one the library took: no answer is
// lost or taken twice over a run of exchanges.
TEST_F(Transfer, ManyExchangesInARow)
{
    const RemoteFirmware &remote = remotes.front();
    OpenFirst(remote.Model() == "px10" ? kPx10 : kPx20);
    KeyBlock block{};
    for (int i = 0; i < 20; ++i) {
        block[15] = static_cast<uint8_t>(i);
        ASSERT_EQ(dovrane->WriteKeyData(block.data()), 1) << i;
        KeyBlock back{};
        ASSERT_EQ(dovrane->ReadKeyData(back.data()), 1) << i;
        ASSERT_EQ(back, block) << i;
    }
    EXPECT_EQ(remote.Log().size(), 40u);
    EXPECT_EQ(remote.Sent().size(), 40u);
}

struct FaultCase {
    const char *fault;
    int readResult;
    int writeResult;
    bool answersInTime;  // false: the library waits its whole 3 s for each call
};

void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.fault;
}

class Faults : public RigTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault gives its result, the caller's block stays untouched when the
// fetch fails, the remote keeps a store it acknowledged or not, and the next
// exchange after the fault is clean.
TEST_P(Faults, GiveTheirResultAndTheNextCallIsClean)
{
    const FaultCase &c = GetParam();
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    remote.SetFault(c.fault);

    KeyBlock block = Untouched();
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), c.readResult);
    auto took = Clock::now() - start;
    if (c.readResult == 0) {
        EXPECT_EQ(block, Untouched());
    }
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    const auto writeStart = Clock::now();
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), c.writeResult);
    const auto writeTook = Clock::now() - writeStart;
    if (c.answersInTime) {
        EXPECT_LT(took, kPromptLimit);
        EXPECT_LT(writeTook, kPromptLimit);
    } else {
        EXPECT_GE(took, kWaitAtLeast);
        EXPECT_LT(took, kWaitAtMost);
        EXPECT_GE(writeTook, kWaitAtLeast);
        EXPECT_LT(writeTook, kWaitAtMost);
    }
    EXPECT_EQ(remote.Keys(), kCustomBlock) << "the remote acts on the store under " << c.fault;
    EXPECT_EQ(remote.Log(), (std::vector<std::string>{FetchOnWire(), StoreOnWire(kCustomBlock)}));

    remote.SetFault("none");
    KeyBlock after{};
    start = Clock::now();
    ASSERT_EQ(dovrane->ReadKeyData(after.data()), 1);
    EXPECT_LT(Clock::now() - start, kPromptLimit);
    EXPECT_EQ(Hex(after), kCustomBlock);
}

INSTANTIATE_TEST_SUITE_P(Rig, Faults,
                         ::testing::Values(FaultCase{"bad-ack", 0, 0, true},
                                           // A store's answer counts by its acknowledgement alone.
                                           FaultCase{"bad-crc", 0, 1, true}, FaultCase{"crc-swapped", 0, 1, true},
                                           // The kernel drops an input report shorter than the
                                           // report descriptor says ("Event data for report 0 was
                                           // too short"): hidraw never sees it, the call waits.
                                           FaultCase{"short", 0, 0, false}, FaultCase{"late=300", 1, 1, true}),
                         [](const auto &info) {
                             std::string name;
                             for (const char *p = info.param.fault; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

using Timing = RigTest;

// No answer: each call gives 0 after the 3 s wait, and the next call starts
// with nothing pending.
TEST_F(Timing, SilentRemoteTimesOutAfterThreeSeconds)
{
    const RemoteFirmware &remote = remotes.back();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    remote.SetFault("silent");
    KeyBlock block = Untouched();
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    auto waited = Clock::now() - start;
    EXPECT_GE(waited, kWaitAtLeast);
    EXPECT_LT(waited, kWaitAtMost);
    EXPECT_EQ(block, Untouched());
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    start = Clock::now();
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 0);
    waited = Clock::now() - start;
    EXPECT_GE(waited, kWaitAtLeast);
    EXPECT_LT(waited, kWaitAtMost);
    EXPECT_EQ(remote.Keys(), model == kPx10 ? kPx10Factory : kPx20Factory);  // a silent remote does not act

    remote.SetFault("none");
    start = Clock::now();
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_LT(Clock::now() - start, kPromptLimit);
    EXPECT_EQ(Hex(block), model == kPx10 ? kPx10Factory : kPx20Factory);
    EXPECT_EQ(remote.Log().size(), 3u);
}

// An answer that comes after the wait reaches the host's queue, and is not
// taken as the answer to the next request.
TEST_F(Timing, LateAnswerIsNotTakenForTheNextRequest)
{
    const RemoteFirmware &remote = remotes.front();
    OpenFirst(remote.Model() == "px10" ? kPx10 : kPx20);
    remote.SetFault("late=3400");
    KeyBlock block{};
    const auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    EXPECT_GE(Clock::now() - start, kWaitAtLeast);
    // The stale answer (the factory block) went out and waits in hidraw's queue.
    ASSERT_TRUE(WaitUntil([&] { return remote.Sent().size() == 1; }, milliseconds(3000)));
    std::this_thread::sleep_for(milliseconds(300));
    remote.SetKeys(kCustomBlock);
    remote.SetFault("none");
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock);
    EXPECT_EQ(remote.Log().size(), 2u);
    EXPECT_EQ(remote.Sent().size(), 2u);
}

// The same, with the device closed in between, as a program may do after a
// failed read: usbhid stops polling the interrupt IN endpoint while nobody
// has the node open, so the late answer waits in the remote's endpoint and
// reaches the host only when the node is opened again.
TEST_F(Timing, LateAnswerIsNotTakenAfterReopening)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    remote.SetFault("late=3400");
    KeyBlock block{};
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    dovrane->CloseDevice();
    ASSERT_TRUE(WaitUntil([&] { return remote.Sent().size() == 1; }, milliseconds(3000)))
        << "the late answer went into the remote's endpoint";
    remote.SetKeys(kCustomBlock);
    remote.SetFault("none");
    ASSERT_EQ(dovrane->EnumDevice(model), 1);
    ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock) << "the answer to the earlier request was taken for this one";
    EXPECT_EQ(remote.Log().size(), 2u);
}

// With its CRC bytes in request order, a fetch answer fails unless both CRC
// bytes are equal, when either order reads the same.
TEST_F(Timing, CrcInRequestOrderPassesOnlyWhenBothBytesAreEqual)
{
    KeyBlock symmetric = BlockFromHex(kCustomBlock);
    const uint16_t crc = velorin_test::MakeCrcSymmetric(symmetric, pxsim::Crc16Cms);
    ASSERT_EQ(crc >> 8, crc & 0xFF);
    const RemoteFirmware &remote = remotes.front();
    OpenFirst(remote.Model() == "px10" ? kPx10 : kPx20);
    remote.SetFault("crc-swapped");
    KeyBlock block{};
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    remote.SetKeys(Hex(symmetric));
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(block, symmetric);
}

using Unplug = RigTest;

// The remote leaves the bus when the request reaches it: the wait ends at
// once, the next call fails at once, and the remote is no longer listed.
TEST_F(Unplug, UnplugOnRequestEndsTheWaitAtOnce)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    remote.SetFault("unplug-on-request");
    KeyBlock block = Untouched();
    auto start = Clock::now();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    EXPECT_LT(Clock::now() - start, kPromptLimit);
    EXPECT_EQ(block, Untouched());
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    start = Clock::now();
    EXPECT_EQ(dovrane->WriteKeyData(custom.data()), 0);
    EXPECT_LT(Clock::now() - start, kPromptLimit);
    EXPECT_TRUE(WaitUntil([&] { return dovrane->EnumDevice(model) == 0; }, kPlugLimit));
    EXPECT_EQ(dovrane->IsPluginDevice(model), 0);
    EXPECT_EQ(remote.Log(), std::vector<std::string>{FetchOnWire()});
}

// The remote is pulled while a request waits for an answer that never comes.
TEST_F(Unplug, UnplugDuringTheWaitEndsIt)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    remote.SetFault("silent");
    const auto start = Clock::now();
    std::thread puller([&] {
        std::this_thread::sleep_for(milliseconds(500));
        remote.Unplug();
    });
    KeyBlock block = Untouched();
    EXPECT_EQ(dovrane->ReadKeyData(block.data()), 0);
    const auto took = Clock::now() - start;
    puller.join();
    EXPECT_LT(took, milliseconds(500) + kPromptLimit);
    EXPECT_EQ(block, Untouched());
    EXPECT_TRUE(WaitUntil([&] { return dovrane->EnumDevice(model) == 0; }, kPlugLimit));
}

// Plugged in again, the remote is listed again under a new path; the stale
// open no longer counts as present, and a fresh open reaches the remote.
TEST_F(Unplug, ReplugIsFoundAgain)
{
    const RemoteFirmware &remote = remotes.front();
    const int model = remote.Model() == "px10" ? kPx10 : kPx20;
    OpenFirst(model);
    ASSERT_EQ(dovrane->IsPluginDevice(model), 1);
    UnplugAndWait(remote);
    // Presence is judged on the last enumeration, which the program runs
    // on each device change.
    EXPECT_EQ(dovrane->EnumDevice(model), 0);
    EXPECT_EQ(dovrane->IsPluginDevice(model), 0);
    remote.SetKeys(kCustomBlock);  // what the remote holds when it comes back
    PlugAndWait(remote);
    ASSERT_TRUE(WaitUntil([&] { return dovrane->EnumDevice(model) == 1; }, kPlugLimit));
    EXPECT_EQ(dovrane->IsPluginDevice(model), 0) << "the open remote's path is gone for good";
    dovrane->CloseDevice();
    EXPECT_EQ(dovrane->IsPluginDevice(model), 1);
    ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kCustomBlock);
}

using BothModels = RigTest;

// Two remotes of different models at once: each model's calls reach only
// its own remote.
TEST_F(BothModels, EachModelReachesOnlyItsRemote)
{
    ASSERT_EQ(remotes.size(), 2u) << "this check needs a PX-10 and a PX-20 on the bus";
    ASSERT_EQ(dovrane->EnumDevice(kPx10), 1);
    ASSERT_EQ(dovrane->EnumDevice(kPx20), 1);
    ASSERT_EQ(dovrane->OpenDevice(kPx20, 0), 1);
    EXPECT_EQ(dovrane->IsOpenDeviceModel(kPx20), 1);
    EXPECT_EQ(dovrane->IsOpenDeviceModel(kPx10), 0);
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kPx20Factory);
    const KeyBlock custom = BlockFromHex(kCustomBlock);
    ASSERT_EQ(dovrane->WriteKeyData(custom.data()), 1);
    EXPECT_EQ(Px20().Keys(), kCustomBlock);
    EXPECT_EQ(Px10().Keys(), kPx10Factory);
    EXPECT_TRUE(Px10().Log().empty());
    EXPECT_EQ(dovrane->IsPluginDevice(kPx10), 1);
    EXPECT_EQ(dovrane->IsPluginDevice(kPx20), 1);

    dovrane->CloseDevice();
    ASSERT_EQ(dovrane->OpenDevice(kPx10, 0), 1);
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kPx10Factory);
    EXPECT_EQ(Px20().Log().size(), 2u);
    EXPECT_EQ(Px10().Log(), std::vector<std::string>{FetchOnWire()});

    // One remote leaving does not touch the other.
    UnplugAndWait(Px20());
    EXPECT_EQ(dovrane->EnumDevice(kPx20), 0);
    EXPECT_EQ(dovrane->IsPluginDevice(kPx10), 1);
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), kPx10Factory);
}

// The serial number of the USB device whose node the library holds open,
// which is the name of its gadget, and the node's number.
std::pair<std::string, int> OpenedRemote()
{
    const auto nodes = OpenHidrawNodes();
    if (nodes.size() != 1) return {"", -1};
    const auto usbInterface = UsbInterfaceOf(nodes[0]);
    if (!usbInterface) return {"", -1};
    return {ReadAttribute(*usbInterface + "/../serial"), std::stoi(nodes[0].substr(6))};
}

using SameModel = RigTest;

// Two remotes of one model: both are listed in the order of their nodes,
// each index reaches its own remote, and when one leaves the other is the
// only one listed and still reached.
TEST_F(SameModel, BothAreListedAndEachIndexReachesItsOwn)
{
    std::vector<const RemoteFirmware *> px10s;
    for (const RemoteFirmware &remote : remotes) {
        if (remote.Model() == "px10") px10s.push_back(&remote);
    }
    ASSERT_EQ(px10s.size(), 2u) << "this check needs two PX-10s on the bus";
    auto byName = [&](const std::string &name) -> const RemoteFirmware & {
        return px10s[0]->Name() == name ? *px10s[0] : *px10s[1];
    };
    ASSERT_EQ(dovrane->EnumDevice(kPx10), 2);
    std::vector<std::pair<std::string, int>> opened;
    for (int index = 0; index < 2; ++index) {
        ASSERT_EQ(dovrane->OpenDevice(kPx10, index), 1);
        opened.push_back(OpenedRemote());
        KeyBlock block = BlockFromHex(kCustomBlock);
        block[15] = static_cast<uint8_t>(index + 1);
        ASSERT_EQ(dovrane->WriteKeyData(block.data()), 1);
        const RemoteFirmware &remote = byName(opened.back().first);
        EXPECT_EQ(remote.Keys(), Hex(block)) << remote.Name();
        EXPECT_EQ(remote.Log(), std::vector<std::string>{StoreOnWire(Hex(block))}) << remote.Name();
        dovrane->CloseDevice();
    }
    ASSERT_NE(opened[0].first, opened[1].first) << "both indexes opened the same remote";
    EXPECT_LT(opened[0].second, opened[1].second) << "listed in the order of their nodes";

    const RemoteFirmware &first = byName(opened[0].first);
    const RemoteFirmware &second = byName(opened[1].first);
    UnplugAndWait(first);
    ASSERT_EQ(dovrane->EnumDevice(kPx10), 1);
    ASSERT_EQ(dovrane->OpenDevice(kPx10, 0), 1);
    EXPECT_EQ(OpenedRemote().first, second.Name());
    KeyBlock block{};
    ASSERT_EQ(dovrane->ReadKeyData(block.data()), 1);
    EXPECT_EQ(Hex(block), second.Keys());
}

}  // namespace
}  // namespace kernel_rig
