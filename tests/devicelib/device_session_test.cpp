// Opening, closing, and the open-model and presence queries.
#include "library_fixture.h"

#include <cerrno>

#include "last_error.h"
#include <climits>

namespace dovrane::testing {
namespace {

struct OpenBoundsCase {
    const char *name;
    int listedForModel1;  // PX-20 paths listed before the call (-1: never enumerated)
    int32_t model;
    int32_t index;
};

class OpenOutOfBounds : public LibraryTest, public ::testing::WithParamInterface<OpenBoundsCase> {};

TEST_P(OpenOutOfBounds, AnswersZeroAndOpensNothing)
{
    const OpenBoundsCase &c = GetParam();
    // Both -1 and 0 add no PX-20. They differ below: 0 still runs the enumeration, which leaves an
    // empty list, while -1 skips it.
    for (int i = 0; i < std::max(c.listedForModel1, 0); ++i) {
        bus.Add(RemoteInterface(1, "/dev/px20-" + std::to_string(i)));
    }
    bus.Add(RemoteInterface(0, "/dev/px10"));  // present but not listed: open must not find it
    if (c.listedForModel1 >= 0) {
        // The PX-10 added above is not counted, since enumerating model 1 lists only PX-20 paths.
        ASSERT_EQ(library.EnumDevice(1), c.listedForModel1);
    }

    EXPECT_EQ(library.OpenDevice(c.model, c.index), 0);
    // The model and index are checked against the lists before any device is touched, so a refused
    // call leaves no open attempt on the bus.
    EXPECT_EQ(bus.CountCalls("open-io"), 0);
    EXPECT_EQ(library.IsOpenDevice(), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 0);
}

// Indexes count from 0, so with two paths listed index 1 is the last valid one and 2 the first
// refused. The negative rows matter because the index is signed: a check of the upper bound alone
// would let them through.
INSTANTIATE_TEST_SUITE_P(
    OpenDevice, OpenOutOfBounds,
    ::testing::Values(OpenBoundsCase{"before_any_enumeration", -1, 0, 0},
                      OpenBoundsCase{"other_model_not_enumerated", 2, 0, 0}, OpenBoundsCase{"index_3_of_2", 2, 1, 3},
                      OpenBoundsCase{"index_2_of_2", 2, 1, 2}, OpenBoundsCase{"negative_index", 2, 1, -1},
                      OpenBoundsCase{"lowest_index", 2, 1, INT32_MIN}, OpenBoundsCase{"empty_list", 0, 1, 0},
                      OpenBoundsCase{"model_2", 2, 2, 0}, OpenBoundsCase{"model_minus_1", 2, -1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryTest, OpenTakesThePathAtTheIndexAndRecordsTheModel)
{
    bus.Add(RemoteInterface(1, "/dev/first"));
    bus.Add(RemoteInterface(1, "/dev/second"));
    ASSERT_EQ(library.EnumDevice(1), 2);

    // Model 1, index 1: the second path in the order of the enumeration, not the first PX-20
    // found.
    EXPECT_EQ(library.OpenDevice(1, 1), 1);
    // The open is also the last thing asked of the bus, so nothing touches a device once it is
    // open.
    EXPECT_EQ(bus.calls.back(), "open-io /dev/second");
    EXPECT_EQ(library.IsOpenDevice(), 1);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 1);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
    // A model value outside 0 and 1 is answered with 0, the same as a model that is not open.
    EXPECT_EQ(library.IsOpenDeviceModel(2), 0);
    EXPECT_EQ(library.OpenedPath(1), "/dev/second");
    EXPECT_TRUE(library.OpenedPath(0).empty());
    EXPECT_EQ(bus.Remote("/dev/second").openHandles, 1);
}

class OpenWhileOpen : public LibraryTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(OpenWhileOpen, AnswersOneAndChangesNothing)
{
    // Leaves /dev/px10 open as model 0 with one handle, which is the state that must survive the
    // second open.
    FakeRemote &remote = OpenRemote(0, "/dev/px10");
    bus.Add(RemoteInterface(1, "/dev/px20"));
    ASSERT_EQ(library.EnumDevice(1), 1);

    // An open device is noticed before the arguments are looked at. The pair 1, 0 names a listed
    // device that could be opened, and 7, -3 would be refused with nothing open, yet both are
    // answered with 1.
    EXPECT_EQ(library.OpenDevice(GetParam().first, GetParam().second), 1);
    // The one open counted here is the one made by OpenRemote.
    EXPECT_EQ(bus.CountCalls("open-io"), 1);
    EXPECT_EQ(remote.openHandles, 1);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 1);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 0);
    EXPECT_EQ(library.OpenedPath(0), "/dev/px10");
}

INSTANTIATE_TEST_SUITE_P(AnyModelAndIndex, OpenWhileOpen,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 5}, std::pair{7, -3}));

class RefusedOpen : public LibraryTest, public ::testing::WithParamInterface<int> {};

// The program shows the open's error to the user, so nothing after the
// refused open may overwrite it.
TEST_P(RefusedOpen, LeavesTheErrorOfTheOpenForTheCaller)
{
    FakeInterface iface = RemoteInterface(0, "/dev/locked");
    // Makes the fake refuse the open with this error while the interface can still be listed.
    iface.ioOpenErrno = GetParam();
    bus.Add(iface);
    ASSERT_EQ(library.EnumDevice(0), 1);

    // Cleared first, so that an error left over from the enumeration cannot be mistaken for the
    // one from the open.
    SetPlatformLastError(0);
    EXPECT_EQ(library.OpenDevice(0, 0), 0);
    // Read directly after the open, before any other library call gets a chance to change the
    // platform's error.
    EXPECT_EQ(CaptureLastError(), GetParam());
    EXPECT_EQ(library.IsOpenDevice(), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
    EXPECT_TRUE(library.OpenedPath(0).empty());
    // A refused open does not drop the path from the list, so the same index can be tried again
    // without a new enumeration.
    EXPECT_EQ(ListOf(0).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(OpenDevice, RefusedOpen, ::testing::Values(EACCES, ENOENT, EBUSY, ENODEV));

TEST_F(LibraryTest, DeviceGoneBetweenListingAndOpenFailsTheOpen)
{
    bus.Add(RemoteInterface(0, "/dev/px10"));
    ASSERT_EQ(library.EnumDevice(0), 1);
    // The list is not updated by the removal. Index 0 is still valid, so the library does try to
    // open the path, and the platform answers ENOENT. That is unlike an index out of bounds, where
    // no open is tried.
    bus.Remove("/dev/px10");
    SetPlatformLastError(0);
    EXPECT_EQ(library.OpenDevice(0, 0), 0);
    EXPECT_EQ(CaptureLastError(), ENOENT);
    EXPECT_EQ(library.IsOpenDevice(), 0);
}

TEST_F(LibraryTest, CloseForgetsTheOpenDeviceButKeepsTheLists)
{
    FakeRemote &remote = OpenRemote(0, "/dev/px10");
    bus.Add(RemoteInterface(1, "/dev/px20"));
    // Gives the second model a list too, so that the checks after closing would notice the loss of
    // either one.
    ASSERT_EQ(library.EnumDevice(1), 1);

    library.CloseDevice();
    EXPECT_EQ(remote.openHandles, 0) << "the device is closed";
    EXPECT_EQ(library.IsOpenDevice(), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 0);
    EXPECT_TRUE(library.OpenedPath(0).empty());
    EXPECT_TRUE(library.OpenedPath(1).empty());
    // Closing clears the open model and its path but not the lists, which change only through an
    // enumeration.
    EXPECT_EQ(ListOf(0), std::vector<std::string>{"/dev/px10"});
    EXPECT_EQ(ListOf(1), std::vector<std::string>{"/dev/px20"});

    // Closed again: nothing happens; and the device can be opened anew.
    library.CloseDevice();
    EXPECT_EQ(ListOf(0).size(), 1U);
    // No EnumDevice comes before this open; it works because the list of model 1 outlived the
    // close.
    EXPECT_EQ(library.OpenDevice(1, 0), 1);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 1);
}

TEST_F(LibraryTest, NothingIsOpenAtLoad)
{
    EXPECT_EQ(library.IsOpenDevice(), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(0), 0);
    EXPECT_EQ(library.IsOpenDeviceModel(1), 0);
    library.CloseDevice();
    // The empty call log also covers the three queries above: they answer from the library's own
    // state without asking the bus.
    EXPECT_TRUE(bus.calls.empty()) << "closing with nothing open touches no device";
}

// --- presence -------------------------------------------------------------

class PresenceOfOtherModels : public LibraryTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PresenceOfOtherModels, AnswerZeroWithoutEnumerating)
{
    bus.Add(RemoteInterface(0, "/dev/px10"));
    EXPECT_EQ(library.IsPluginDevice(GetParam()), 0);
    // The model value is checked before the empty list is considered. Without that order, an
    // unknown model would cause a pointless snapshot even though its answer is bound to be 0.
    EXPECT_EQ(bus.CountCalls("snapshot"), 0);
}

INSTANTIATE_TEST_SUITE_P(IsPluginDevice, PresenceOfOtherModels, ::testing::Values(2, -1, INT32_MIN));

// The two path lists say what is plugged in for each model, and expected concerns only the model
// asked about.
struct PresenceCase {
    const char *name;
    int32_t model;
    std::vector<std::string> presentPx10;
    std::vector<std::string> presentPx20;
    bool expected;
};

class PresenceWithEmptyList : public LibraryTest, public ::testing::WithParamInterface<PresenceCase> {};

// Nothing is open and nothing listed: the query enumerates the model once and
// answers whether any of its devices is present.
TEST_P(PresenceWithEmptyList, EnumeratesOnceThenAnswers)
{
    const PresenceCase &c = GetParam();
    for (const auto &path : c.presentPx10) {
        bus.Add(RemoteInterface(0, path));
    }
    for (const auto &path : c.presentPx20) {
        bus.Add(RemoteInterface(1, path));
    }
    EXPECT_EQ(library.IsPluginDevice(c.model), c.expected ? 1 : 0);
    // Exactly one snapshot even when it finds nothing: the query does not try again within the
    // same call.
    EXPECT_EQ(bus.CountCalls("snapshot"), 1);
    // The query fills the model's list as a side effect, just as EnumDevice would.
    EXPECT_EQ(ListOf(c.model).size(), c.model == 0 ? c.presentPx10.size() : c.presentPx20.size());
}

// In px20_absent a PX-10 is plugged in, which must not count as a PX-20. In px20_present two
// devices still give the answer 1, not a count.
INSTANTIATE_TEST_SUITE_P(IsPluginDevice, PresenceWithEmptyList,
                         ::testing::Values(PresenceCase{"one_px10", 0, {"/dev/a"}, {}, true},
                                           PresenceCase{"px20_absent", 1, {"/dev/a"}, {}, false},
                                           PresenceCase{"px20_present", 1, {}, {"/dev/b", "/dev/c"}, true},
                                           PresenceCase{"nothing", 0, {}, {}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryTest, PresenceUsesAListedModelWithoutEnumerating)
{
    bus.Add(RemoteInterface(0, "/dev/a"));
    ASSERT_EQ(library.EnumDevice(0), 1);
    bus.interfaces.clear();  // unplugged, but no enumeration has run since
    // A list that is not empty is believed as it stands, so the answer remains 1 after unplugging
    // until the next enumeration. Callers that need the current state must call EnumDevice first.
    EXPECT_EQ(library.IsPluginDevice(0), 1);
    // The single snapshot is the one taken by EnumDevice above.
    EXPECT_EQ(bus.CountCalls("snapshot"), 1);
}

struct OpenPresenceCase {
    const char *name;
    std::string opened;
    // PX-10 paths present at the enumeration after the open.
    std::vector<std::string> presentAfter;
    bool expected;
};

class PresenceOfOpenDevice : public LibraryTest, public ::testing::WithParamInterface<OpenPresenceCase> {};

// With a device open as the model, only that very device counts: its whole
// path must be listed again.
TEST_P(PresenceOfOpenDevice, NeedsTheOpenedPathItself)
{
    const OpenPresenceCase &c = GetParam();
    OpenRemote(0, c.opened);
    EXPECT_EQ(library.OpenedPath(0), c.opened) << "kept whole, whatever its length";

    // The device stays open in the library while its interface disappears from the bus; only later
    // enumerations notice.
    bus.interfaces.clear();
    for (const auto &path : c.presentAfter) {
        bus.Add(RemoteInterface(0, path));
    }
    // Needed before the query: the old list still holds the opened path and would give 1 in every
    // row. Where nothing is present the list becomes empty, so the query enumerates once more,
    // with the same result.
    library.EnumDevice(0);
    EXPECT_EQ(library.IsPluginDevice(0), c.expected ? 1 : 0);
}

// The path is 13 + 290 + 15 = 318 characters long, and its twin differs only in the last one. The
// twin is derived from this constant, so it has to be defined after it.
const std::string kLongPath = "/sys/devices/" + std::string(290, 'x') + "/hidraw/hidraw3";
const std::string kLongPathOtherDevice = kLongPath.substr(0, kLongPath.size() - 1) + "4";

INSTANTIATE_TEST_SUITE_P(
    IsPluginDevice, PresenceOfOpenDevice,
    ::testing::Values(OpenPresenceCase{"still_there", "/dev/a", {"/dev/a"}, true},
                      OpenPresenceCase{"still_there_among_others", "/dev/b", {"/dev/a", "/dev/c", "/dev/b"}, true},
                      OpenPresenceCase{"unplugged", "/dev/a", {}, false},
                      OpenPresenceCase{"unplugged_other_px10_remains", "/dev/a", {"/dev/z"}, false},
                      // hidraw1 is a prefix of hidraw10: another device, not the open one.
                      OpenPresenceCase{"path_is_prefix_of_another", "/dev/hidraw1", {"/dev/hidraw10"}, false},
                      OpenPresenceCase{"another_is_prefix_of_path", "/dev/hidraw10", {"/dev/hidraw1"}, false},
                      OpenPresenceCase{"long_path_still_there", kLongPath, {kLongPathOtherDevice, kLongPath}, true},
                      // Same first 259 characters: a truncated copy would take it for the open one.
                      OpenPresenceCase{"long_path_gone_twin_remains", kLongPath, {kLongPathOtherDevice}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LibraryTest, PresenceOfTheOtherModelIgnoresTheOpenOne)
{
    OpenRemote(0, "/dev/px10");
    bus.Add(RemoteInterface(1, "/dev/px20"));
    // Model 1 has no list yet, so this call enumerates it and finds the PX-20. The opened path
    // belongs to model 0 and is compared only when model 0 is asked about.
    EXPECT_EQ(library.IsPluginDevice(1), 1) << "nothing is open as a PX-20: any PX-20 counts";
    EXPECT_EQ(library.IsPluginDevice(0), 1);
}

TEST_F(LibraryTest, OpenDeviceUnpluggedAndEnumeratedLeavesEmptyListThatEnumeratesAgain)
{
    OpenRemote(0, "/dev/px10");
    bus.interfaces.clear();
    ASSERT_EQ(library.EnumDevice(0), 0);
    // Counted after the enumeration above, so that the difference below belongs to the presence
    // query alone.
    const int snapshots = bus.CountCalls("snapshot");
    // The refreshed list is empty too, so the opened path is not in it and the answer is 0
    // although the device has not been closed.
    EXPECT_EQ(library.IsPluginDevice(0), 0);
    EXPECT_EQ(bus.CountCalls("snapshot"), snapshots + 1) << "an empty list is refreshed first";

    // Plugged back under the same path before the next check: present again.
    bus.Add(RemoteInterface(0, "/dev/px10"));
    // The list is still empty, so this call takes another snapshot, and the returned path equals
    // the one kept since the open. Neither a close nor a new open is needed for that.
    EXPECT_EQ(library.IsPluginDevice(0), 1);
}

}  // namespace
}  // namespace dovrane::testing
