// A failure that surfaces as a C++ exception below the exports (memory
// exhausted, a backend that throws) must not cross into the C caller: each
// export answers it like any other failure of its kind.
#include "key_data_frames.h"
#include "library_fixture.h"

#include <algorithm>
#include <array>

namespace dovrane::testing {
namespace {

// Interfaces are visited in the order they were added, so /dev/a is finished before opening /dev/b
// throws. The answer is then 0, not the count of 1 reached so far.
TEST_F(LibraryTest, EnumerationFailingPartWayAnswersZeroAndKeepsWhatItListed)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    FakeInterface failing = RemoteInterface(0, "/dev/b");
    failing.openThrows = true;
    bus.Add(failing);
    bus.Add(RemoteInterface(0, "/dev/c"));

    EXPECT_EQ(library.EnumDevice(0), 0);
    EXPECT_EQ(ListOf(0), std::vector<std::string>{"/dev/a"});
    EXPECT_TRUE(bus.CallsFor("/dev/c").empty()) << "the walk ends there";
    // The handle opened for /dev/a must be closed by now; /dev/b never gets one, because the fake
    // throws before creating it.
    EXPECT_EQ(bus.liveQueryHandles, 0);
}

TEST_F(LibraryTest, PresenceCheckThatFailsToEnumerateAnswersZero)
{
    FakeInterface failing = RemoteInterface(1, "/dev/b");
    failing.openThrows = true;
    bus.Add(failing);
    EXPECT_EQ(library.IsPluginDevice(1), 0);
}

TEST_F(LibraryTest, OpenThatThrowsOpensNothing)
{
    FakeInterface iface = RemoteInterface(0, "/dev/a");
    bus.Add(iface);
    ASSERT_EQ(library.EnumDevice(0), 1);
    // Set on the bus's own entry, since Add stored a copy of iface, and only after EnumDevice,
    // which would otherwise fail and leave index 0 unlisted.
    bus.interfaces[0].openThrows = true;
    EXPECT_EQ(library.OpenDevice(0, 0), 0);
    EXPECT_EQ(library.IsOpenDevice(), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
}

// The parameter picks the export: true runs ReadKeyData, false runs WriteKeyData.
class ThrowingSend : public LibraryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThrowingSend, FailsTheCallAndLeavesTheBlockAlone)
{
    FakeRemote &remote = OpenRemote(0, "/dev/a");
    const std::array<uint8_t, 16> zeros{};
    const Report answer = BuildAnswer(zeros.data());
    // The fake throws before it takes a scripted answer. With a usable one waiting, the 0 below
    // comes from the throw and not from a missing answer.
    remote.AnswerNext(Bytes(answer.begin(), answer.end()));
    remote.sendThrows = true;

    std::array<uint8_t, 16> block;
    // The answer is built from zeros, so bytes copied out of it would show against this fill.
    block.fill(0xEE);
    const bool fetch = GetParam();
    EXPECT_EQ(fetch ? library.ReadKeyData(block.data()) : library.WriteKeyData(block.data()), 0);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xEE; }));
    EXPECT_EQ(library.IsOpenDevice(), 1) << "the device stays open";
    EXPECT_EQ(remote.steps.back(), "unlock") << "the remote is not left locked for other programs";
}

INSTANTIATE_TEST_SUITE_P(FetchOrStore, ThrowingSend, ::testing::Bool());

TEST_F(LibraryTest, RegistrationThatThrowsLeavesTheWindowUnregisteredButKnown)
{
#ifdef _WIN32
    const DOVRANE_WINDOW window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000));
#else
    DovraneNotifyWindow record{};
    const DOVRANE_WINDOW window = &record;
#endif
    bus.registrationThrows = true;
    library.RegisterDeviceNotify(window);
    EXPECT_EQ(bus.liveRegistrations, 0);
    EXPECT_EQ(library.RegisteredWindow(), window) << "as after a refused registration";
    // Unregistering must forget the window even though no registration object was ever made for
    // it.
    library.UnRegisterDeviceNotify();
    EXPECT_EQ(library.RegisteredWindow(), nullptr);
}

}  // namespace
}  // namespace dovrane::testing
