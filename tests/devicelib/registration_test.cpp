// Registering the program's window for arrival and removal notifications.
#include "library_fixture.h"

namespace dovrane::testing {
namespace {

// Drives the library's window registration and checks it from two sides: what the bus recorded
// (its call list, live count and windows) and what the library reports about itself. The recorded
// calls add up over a whole test, so each expected list covers everything since the test began.
// The rule behind the cases is that the library compares a new window with the one it remembers,
// and that memory outlasts a refusal but not a cancellation.
class Registration : public LibraryTest {
protected:
    DOVRANE_WINDOW Window(int i)
    {
#ifdef _WIN32
        // Made-up handles, 0x1000 for index 0 and 0x1010 for index 1: distinct and not null, with
        // no real window behind them.
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + 0x10 * i));
#else
        return &windows[i];
#endif
    }
    const std::vector<std::string> &Calls() const
    {
        return bus.calls;
    }

#ifndef _WIN32
    // Only the addresses tell the windows apart, so the index must be 0 or 1.
    DovraneNotifyWindow windows[2] = {};
#endif
};

TEST_F(Registration, SameWindowTwiceRegistersOnce)
{
    library.RegisterDeviceNotify(Window(0));
    library.RegisterDeviceNotify(Window(0));
    EXPECT_EQ(Calls(), std::vector<std::string>{"register"});
    EXPECT_EQ(bus.liveRegistrations, 1);
    EXPECT_EQ(bus.registeredWindows, std::vector<DOVRANE_WINDOW>{Window(0)});
}

TEST_F(Registration, NullWindowWithNothingRegisteredDoesNothing)
{
    library.RegisterDeviceNotify(nullptr);
    library.UnRegisterDeviceNotify();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(bus.liveRegistrations, 0);
}

// Both ways of cancelling: a null window, and UnRegisterDeviceNotify.
class Cancelling : public Registration, public ::testing::WithParamInterface<bool> {};

TEST_P(Cancelling, EndsTheRegistrationAndForgetsTheWindow)
{
    library.RegisterDeviceNotify(Window(0));
    // True cancels with a null window, false with the explicit call.
    GetParam() ? library.RegisterDeviceNotify(nullptr) : library.UnRegisterDeviceNotify();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"register", "unregister"}));
    EXPECT_EQ(bus.liveRegistrations, 0);
    EXPECT_EQ(library.RegisteredWindow(), nullptr);

    // The window is forgotten: registering it again takes effect.
    library.RegisterDeviceNotify(Window(0));
    EXPECT_EQ(bus.liveRegistrations, 1);
    EXPECT_EQ(bus.CountCalls("register"), 2);
}

INSTANTIATE_TEST_SUITE_P(NullWindowOrUnregister, Cancelling, ::testing::Bool());

TEST_F(Registration, SecondWindowCancelsTheFirstBeforeTakingItsPlace)
{
    library.RegisterDeviceNotify(Window(0));
    library.RegisterDeviceNotify(Window(1));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"register", "unregister", "register"}));
    EXPECT_EQ(bus.liveRegistrations, 1) << "the first registration must not stay behind";
    EXPECT_EQ(bus.registeredWindows, (std::vector<DOVRANE_WINDOW>{Window(0), Window(1)}));
    EXPECT_EQ(library.RegisteredWindow(), Window(1));
}

TEST_F(Registration, RefusedRegistrationKeepsTheWindowAndIsNotRetriedForIt)
{
    bus.refusesRegistration = true;
    library.RegisterDeviceNotify(Window(0));
    EXPECT_EQ(library.RegisteredWindow(), Window(0));
    EXPECT_FALSE(library.Registered());
    bus.refusesRegistration = false;
    library.RegisterDeviceNotify(Window(0));
    // The single entry is the refused attempt, so the second call never reached the bus.
    EXPECT_EQ(Calls(), std::vector<std::string>{"register"});

    // Another window does register, and unregistering afterwards is harmless.
    library.RegisterDeviceNotify(Window(1));
    EXPECT_EQ(bus.liveRegistrations, 1);
    library.UnRegisterDeviceNotify();
    // Nothing is left to cancel here, and the live count must stay at 0.
    library.UnRegisterDeviceNotify();
    EXPECT_EQ(bus.liveRegistrations, 0);
}

TEST_F(Registration, DeviceStateAndRegistrationAreIndependent)
{
    library.RegisterDeviceNotify(Window(0));
    OpenRemote(0, "/dev/px10");
    library.UnRegisterDeviceNotify();
    EXPECT_EQ(library.IsOpenDevice(), 1);
    library.CloseDevice();
    // Registers anew because the earlier unregistering forgot this same window.
    library.RegisterDeviceNotify(Window(0));
    EXPECT_EQ(bus.liveRegistrations, 1);
}

}  // namespace
}  // namespace dovrane::testing
