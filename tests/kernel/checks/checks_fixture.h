// The checks run inside the guest against the remotes the scenario put on
// the dummy USB bus, through Dovrane.dll loaded by file name as the program
// loads it.
#ifndef KERNEL_RIG_CHECKS_FIXTURE_H
#define KERNEL_RIG_CHECKS_FIXTURE_H

#include "dovrane_library.h"
#include "crc16.h"
#include "remote_logic.h"
#include "rig_guest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace kernel_rig {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char *kPx10Factory = "00004E003E0005004B00510052000000";
constexpr const char *kPx20Factory = "00004B004E0005003E00520051000000";
constexpr const char *kCustomBlock = "000106000745010008000904F0280000";
// velorinctl: the PX-20's factory keys after "set play/pause Ctrl+Shift+F5 stop 'page down'".
constexpr const char *kSetBlock = "00004B033E004E003E00520051000000";
constexpr const char *kSetKeys = "  1  Minus      Page Up                 004B\n"
                                 "  2  Play/Pause Ctrl+Shift+F5           033E\n"
                                 "  3  Stop       Page Down               004E\n"
                                 "  4  Plus       F5                      003E\n"
                                 "  5  Forward    Up Arrow                0052\n"
                                 "  6  Back       Down Arrow              0051\n";
// velorinctl's status when reading or storing failed.
constexpr int kExitTransfer = 5;
constexpr int kPx10 = 0;
constexpr int kPx20 = 1;

// How long the kernel and the two sides of the dummy bus may take to make or
// drop a remote's nodes after a plug or an unplug, under emulation.
constexpr milliseconds kPlugLimit{15000};
// A call that must end "at once" ends well before the 3000 ms answer wait.
constexpr milliseconds kPromptLimit{2000};
constexpr milliseconds kAnswerWait{3000};
// The answer wait measured inside an emulated machine: the lower bound is
// the library's, the upper one leaves room for a slow guest.
constexpr milliseconds kWaitAtLeast{2900};
constexpr milliseconds kWaitAtMost{5000};

inline std::string FetchOnWire()
{
    return "1B 02 00 00 10 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
}

// A store request as the remote must see it: marker, command, two zeros,
// the length twice, the block's CRC-16/CMS high byte first, the block.
inline std::string StoreOnWire(const std::string &blockHex)
{
    const auto bytes = pxsim::ParseHexBytes(blockHex, pxsim::kBlockLength);
    std::vector<uint8_t> wire{0x1B, 0x01, 0x00, 0x00, 0x10, 0x10};
    const uint16_t crc = pxsim::Crc16Cms(bytes->data(), bytes->size());
    wire.push_back(static_cast<uint8_t>(crc >> 8));
    wire.push_back(static_cast<uint8_t>(crc & 0xFF));
    wire.insert(wire.end(), bytes->begin(), bytes->end());
    return pxsim::HexBytes(wire, true);
}

class RigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("DOVRANE_SIM");  // the Linux backend, not the simulated bus
        remotes = RemotesFromEnvironment();
        ASSERT_FALSE(remotes.empty()) << "RIG_REMOTES names no remote: run the checks through a scenario";
        for (const RemoteFirmware &remote : remotes) {
            if (!remote.Connected()) remote.Plug();
            remote.SetFault("none");
            remote.SetKeys(remote.Model() == "px10" ? kPx10Factory : kPx20Factory);
            remote.ClearLog();
        }
        for (const RemoteFirmware &remote : remotes) {
            ASSERT_TRUE(WaitUntil([&] { return remote.Node(1).has_value(); }, kPlugLimit))
                << remote.Model() << " has no configuration interface node";
        }
        dovrane = std::make_unique<DovraneLibrary>();
        ASSERT_TRUE(dovrane->Loaded()) << dovrane->LoadError();
    }

    void TearDown() override { dovrane.reset(); }

    const RemoteFirmware &Remote(const std::string &model)
    {
        for (const RemoteFirmware &remote : remotes) {
            if (remote.Model() == model) return remote;
        }
        throw std::runtime_error("the scenario put no " + model + " on the bus");
    }
    const RemoteFirmware &Px10() { return Remote("px10"); }
    const RemoteFirmware &Px20() { return Remote("px20"); }

    void OpenFirst(int model)
    {
        ASSERT_EQ(dovrane->EnumDevice(model), 1);
        ASSERT_EQ(dovrane->OpenDevice(model, 0), 1);
    }

    // Unplugs and waits until the kernel dropped both nodes.
    void UnplugAndWait(const RemoteFirmware &remote)
    {
        remote.Unplug();
        ASSERT_TRUE(WaitUntil([&] { return !remote.Node(0) && !remote.Node(1); }, kPlugLimit));
    }
    void PlugAndWait(const RemoteFirmware &remote)
    {
        remote.Plug();
        ASSERT_TRUE(WaitUntil([&] { return remote.Node(0) && remote.Node(1); }, kPlugLimit));
    }

    std::vector<RemoteFirmware> remotes;
    std::unique_ptr<DovraneLibrary> dovrane;
};

}  // namespace kernel_rig

#endif
