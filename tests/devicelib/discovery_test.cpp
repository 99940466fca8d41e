// Enumeration: the match rule and its order, the cap of ten, the list rebuilt
// from scratch on every run.
#include "library_fixture.h"
#include "../support/remote_test_values.h"

#include <climits>

namespace dovrane::testing {
namespace {

using Calls = std::vector<std::string>;

// One interface with the trace it must leave. The trace matters as much as the result, since it
// shows at which test the library gave up.
struct MatchCase {
    const char *name;
    FakeInterface iface;
    bool listed;
    // What the library asked of this interface, in order.
    Calls calls;
};

// Starts from an interface that matches in every respect and lets the row alter one thing, so a
// refusal has a single cause. A plain function pointer is enough because the lambdas capture
// nothing.
FakeInterface Px10(void (*change)(FakeInterface &))
{
    FakeInterface iface = RemoteInterface(0, "/dev/remote");
    change(iface);
    return iface;
}

// The expected traces for each stopping point. Every one that opened the interface ends with
// close-query, whether the interface matched or not.
const Calls kStopsAtAttributes = {"open-query", "attributes", "close-query"};
const Calls kStopsAtInterface = {"open-query", "attributes", "interface", "close-query"};
const Calls kAllAsked = {"open-query", "attributes", "interface", "capabilities", "close-query"};

class MatchRule : public LibraryTest, public ::testing::WithParamInterface<MatchCase> {};

// Each test runs only after the earlier ones passed: an interface that fails
// one is asked nothing further, and its query handle is closed.
TEST_P(MatchRule, TestsInOrderAndStopsAtFirstFailure)
{
    const MatchCase &c = GetParam();
    bus.Add(c.iface);
    EXPECT_EQ(library.EnumDevice(0), c.listed ? 1 : 0);
    EXPECT_EQ(ListOf(0).size(), c.listed ? 1U : 0U);
    // Compares the whole sequence, so an extra question, a changed order or a second close fails
    // the test even if the listing is right.
    EXPECT_EQ(bus.CallsFor(c.iface.path), c.calls);
    EXPECT_EQ(bus.liveQueryHandles, 0);
}

// A refused query open leaves no handle, so that row has no close-query. Vendor and product come
// from the same attributes call and therefore stop at the same point. When the capabilities cannot
// be read, the trace equals that of a match and only the listing differs.
INSTANTIATE_TEST_SUITE_P(
    Px10, MatchRule,
    ::testing::Values(
        MatchCase{"matches", Px10([](FakeInterface &) {}), true, kAllAsked},
        MatchCase{
            "cannot_open_for_query", Px10([](FakeInterface &i) { i.opensForQuery = false; }), false, {"open-query"}},
        MatchCase{"attributes_unreadable", Px10([](FakeInterface &i) { i.attributesReadable = false; }), false,
                  kStopsAtAttributes},
        MatchCase{"other_vendor", Px10([](FakeInterface &i) { i.vendorId = 0x0EF6; }), false, kStopsAtAttributes},
        MatchCase{"other_model", Px10([](FakeInterface &i) { i.productId = velorin_test::kPx20ProductId; }), false,
                  kStopsAtAttributes},
        MatchCase{"unknown_product", Px10([](FakeInterface &i) { i.productId = 0x3012; }), false, kStopsAtAttributes},
        MatchCase{"interface_0", Px10([](FakeInterface &i) { i.interfaceNumber = 0; }), false, kStopsAtInterface},
        MatchCase{"interface_2", Px10([](FakeInterface &i) { i.interfaceNumber = 2; }), false, kStopsAtInterface},
        MatchCase{"no_interface_number", Px10([](FakeInterface &i) { i.interfaceNumber = -1; }), false,
                  kStopsAtInterface},
        MatchCase{"capabilities_unreadable", Px10([](FakeInterface &i) { i.capabilitiesReadable = false; }), false,
                  kAllAsked}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryTest, WalkGoesOnPastInterfacesThatFailAndKeepsSnapshotOrder)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    bus.Add(FakeInterface{.path = "/dev/mouse", .vendorId = 0x046D, .productId = 0xC077, .interfaceNumber = 0});
    bus.Add(RemoteInterface(1, "/dev/b"));
    FakeInterface gone = RemoteInterface(0, "/dev/gone");
    gone.opensForQuery = false;
    bus.Add(gone);
    // Has the same vendor and product as /dev/a and fails only on its interface number, so it must
    // not appear as a further remote.
    FakeInterface keyboardSide = RemoteInterface(0, "/dev/a-if0");
    keyboardSide.interfaceNumber = 0;
    bus.Add(keyboardSide);
    bus.Add(RemoteInterface(0, "/dev/c"));
    bus.Add(RemoteInterface(1, "/dev/d"));

    // Of the seven interfaces, /dev/a and /dev/c match model 0. Mismatches and a failed query open
    // lie between them, so stopping at the first failure would give 1.
    EXPECT_EQ(library.EnumDevice(0), 2);
    EXPECT_EQ(ListOf(0), (std::vector<std::string>{"/dev/a", "/dev/c"}));
    EXPECT_TRUE(ListOf(1).empty()) << "enumerating one model leaves the other's list alone";

    EXPECT_EQ(library.EnumDevice(1), 2);
    EXPECT_EQ(ListOf(1), (std::vector<std::string>{"/dev/b", "/dev/d"}));
    // Checked again after model 1 was enumerated: the lists are independent in both directions.
    EXPECT_EQ(ListOf(0), (std::vector<std::string>{"/dev/a", "/dev/c"}));
    EXPECT_EQ(bus.liveQueryHandles, 0);
}

TEST_F(LibraryTest, ElevenPresentListsTheFirstTenAndAsksNoFurther)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 11; ++i) {
        paths.push_back("/dev/px20-" + std::to_string(i));
        bus.Add(RemoteInterface(1, paths.back()));
    }
    EXPECT_EQ(library.EnumDevice(1), 10);
    EXPECT_EQ(ListOf(1), std::vector<std::string>(paths.begin(), paths.begin() + 10));
    // The limit is tested before the next interface is opened: paths 0 to 9 are listed, and path
    // 10 does not even see an open-query.
    EXPECT_TRUE(bus.CallsFor(paths[10]).empty()) << "the walk ends at the tenth match";
    EXPECT_EQ(bus.liveQueryHandles, 0);
}

TEST_F(LibraryTest, EveryRunRebuildsTheListFromScratch)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    bus.Add(RemoteInterface(0, "/dev/b"));
    ASSERT_EQ(library.EnumDevice(0), 2);

    bus.Remove("/dev/a");
    bus.Add(RemoteInterface(0, "/dev/c"));
    // The count is 2 both before and after, so only the paths show the change. Merging would have
    // kept /dev/a and given three.
    EXPECT_EQ(library.EnumDevice(0), 2);
    EXPECT_EQ(ListOf(0), (std::vector<std::string>{"/dev/b", "/dev/c"})) << "rebuilt, never merged";

    bus.interfaces.clear();
    EXPECT_EQ(library.EnumDevice(0), 0);
    EXPECT_TRUE(ListOf(0).empty());
}

TEST_F(LibraryTest, FailedSnapshotAnswersZeroWithTheListEmptied)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    ASSERT_EQ(library.EnumDevice(0), 1);
    bus.snapshotFails = true;
    // A failed snapshot gives the same answer as finding no device, and the earlier path is not
    // kept as a fallback, so OpenDevice cannot use a stale entry afterwards.
    EXPECT_EQ(library.EnumDevice(0), 0);
    EXPECT_TRUE(ListOf(0).empty());
    // That one query open belongs to the first, successful enumeration.
    EXPECT_EQ(bus.CountCalls("open-query"), 1) << "nothing is opened without a snapshot";
}

class OtherModelValues : public LibraryTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(OtherModelValues, EnumerateNothingAndLeaveBothListsAlone)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    bus.Add(RemoteInterface(1, "/dev/b"));
    ASSERT_EQ(library.EnumDevice(0), 1);
    ASSERT_EQ(library.EnumDevice(1), 1);
    // With the bus emptied, an enumeration run by mistake would clear a list and be noticed below.
    bus.interfaces.clear();
    const int snapshotsBefore = bus.CountCalls("snapshot");

    // An unknown model gives -1, which callers can tell from 0, the answer for a known model with
    // no device present.
    EXPECT_EQ(library.EnumDevice(GetParam()), -1);
    EXPECT_EQ(bus.CountCalls("snapshot"), snapshotsBefore);
    EXPECT_EQ(ListOf(0), std::vector<std::string>{"/dev/a"});
    EXPECT_EQ(ListOf(1), std::vector<std::string>{"/dev/b"});
}

INSTANTIATE_TEST_SUITE_P(EnumDevice, OtherModelValues, ::testing::Values(2, -1, 3, INT32_MAX, INT32_MIN));

}  // namespace
}  // namespace dovrane::testing
