// The library's listing and presence rules running over the sysfs backend:
// what a user with real remotes plugged in gets from the exports.
#include "Dovrane.h"
#include "fake_sysfs.h"
#include "library.h"
#include "linux_bus.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using dovrane::hidraw::LinuxHidBus;
using velorin_test::Descriptor;
using velorin_test::FakeHidraw;
using velorin_test::FakeSysfs;
using velorin_test::HidId;
using velorin_test::HidName;
using velorin_test::kPx10ProductId;
using velorin_test::kPx20ProductId;
using velorin_test::kVendorId;
using velorin_test::Parent;

// parent and descriptor keep FakeHidraw's defaults (a USB interface with a descriptor), so a test
// changes just the field it is about. The instance goes into hidName alone; that is what gives a
// replugged device on the same node a different path.
FakeHidraw Device(int node, unsigned vendor, unsigned product, unsigned instance, const char *interfaceNumber = "01")
{
    FakeHidraw device;
    device.node = node;
    device.hidName = HidName(vendor, product, instance);
    device.hidId = HidId(vendor, product);
    device.interfaceNumber = interfaceNumber;
    return device;
}

class DiscoveryOverSysfs : public ::testing::Test {
protected:
    // Plugs a device whose node opens (a stand-in character device).
    void Plug(const FakeHidraw &device)
    {
        tree.Add(device);
        tree.LinkNode(device.node, "/dev/null");
    }

    const std::vector<std::string> &List(int model) { return library.Listed(model); }

    // Declaration order matters: members are built top to bottom, and bus takes the directories
    // that the tree's constructor creates. Destruction runs the other way, so the folder goes
    // last.
    FakeSysfs tree;
    LinuxHidBus bus{tree.SysfsRoot(), tree.DevRoot()};
    dovrane::Library library{bus};
};

TEST_F(DiscoveryOverSysfs, ListsOnlyTheRemotesKeyInterface)
{
    Plug(Device(0, kVendorId, kPx10ProductId, 1));
    Plug(Device(1, kVendorId, kPx10ProductId, 2, "00"));  // the same remote's other interface
    Plug(Device(2, kVendorId, kPx20ProductId, 3));
    FakeHidraw bluetooth = Device(3, kVendorId, kPx10ProductId, 4);
    bluetooth.parent = Parent::Bluetooth;
    Plug(bluetooth);
    // The remote's product number under another vendor must not match.
    Plug(Device(4, 0x046D, kPx10ProductId, 5));
    // Vendor, product and interface fit here; the absent report_descriptor file alone has to keep
    // it off the list.
    FakeHidraw noDescriptor = Device(5, kVendorId, kPx10ProductId, 6);
    noDescriptor.descriptor = Descriptor::Missing;
    Plug(noDescriptor);
    Plug(Device(12, kVendorId, kPx10ProductId, 7));

    EXPECT_EQ(library.EnumDevice(0), 2);
    EXPECT_EQ(List(0), (std::vector<std::string>{tree.DevicePath(0, HidName(kVendorId, kPx10ProductId, 1)),
                                                 tree.DevicePath(12, HidName(kVendorId, kPx10ProductId, 7))}));
    EXPECT_EQ(library.EnumDevice(1), 1);
    EXPECT_EQ(List(1), std::vector<std::string>{tree.DevicePath(2, HidName(kVendorId, kPx20ProductId, 3))});
}

TEST_F(DiscoveryOverSysfs, ElevenRemotesListTheFirstTen)
{
    // Plugged from node 10 down to 0, so creation order cannot produce the expected list by
    // accident. Node 10 also exposes sorting names as text, which would put hidraw10 right after
    // hidraw1 and push hidraw9 out of the ten.
    for (int node = 10; node >= 0; --node)
        Plug(Device(node, kVendorId, kPx10ProductId, 40 + node));

    EXPECT_EQ(library.EnumDevice(0), 10);
    std::vector<std::string> expected;
    for (int node = 0; node < 10; ++node)
        expected.push_back(tree.DevicePath(node, HidName(kVendorId, kPx10ProductId, 40 + node)));
    EXPECT_EQ(List(0), expected);
}

struct PresenceCase {
    const char *name;
    bool replugSameNode;  // after the unplug, the same node comes back with a new device instance
    // What IsPluginDevice must report once the listing has been taken again.
    bool expectedPresent;
};

class PresenceAfterUnplug : public DiscoveryOverSysfs, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(PresenceAfterUnplug, OpenRemoteIsMissedEvenWithAnotherOnASimilarNode)
{
    Plug(Device(1, kVendorId, kPx10ProductId, 1));
    Plug(Device(10, kVendorId, kPx10ProductId, 2));  // "hidraw1" is a prefix of "hidraw10"
    ASSERT_EQ(library.EnumDevice(0), 2);
    // Index 0 of the list is node 1. The open can succeed because the node links to /dev/null,
    // whose number 1:3 is FakeHidraw's default devNumbers.
    ASSERT_EQ(library.OpenDevice(0, 0), 1) << std::strerror(errno);
    ASSERT_EQ(library.IsPluginDevice(0), 1);

    tree.Remove(1);
    // The new path has the same node but a HID name ending in .0003 instead of .0001, so comparing
    // node names alone would wrongly report the opened remote as present.
    if (GetParam().replugSameNode) Plug(Device(1, kVendorId, kPx10ProductId, 3));
    // The count is ignored because it differs by case: 1 after the unplug, 2 after the
    // replacement.
    library.EnumDevice(0);

    EXPECT_EQ(library.IsPluginDevice(0), GetParam().expectedPresent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresenceAfterUnplug,
                         ::testing::Values(PresenceCase{"Unplugged", false, false},
                                           PresenceCase{"ReplacedOnTheSameNode", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DiscoveryOverSysfs, RemoteGoneBeforeOpeningLeavesErrno)
{
    Plug(Device(2, kVendorId, kPx20ProductId, 1));
    ASSERT_EQ(library.EnumDevice(1), 1);
    // The list was taken before this, so OpenDevice still gets a valid index whose path leads
    // nowhere.
    tree.Remove(2);

    // Cleared so that the ENODEV below must come from OpenDevice and not from an earlier call.
    errno = 0;
    EXPECT_EQ(library.OpenDevice(1, 0), 0);
    EXPECT_EQ(errno, ENODEV);
    EXPECT_EQ(library.IsOpenDevice(), 0);
}

}  // namespace
