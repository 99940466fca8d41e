// Enumeration of hidraw interfaces against fake sysfs trees: what a snapshot
// lists and what the query step reads for each interface.
#include "fake_sysfs.h"
#include "backends.h"
#include "linux_bus.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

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

// Each test builds a temporary device tree, points a LinuxHidBus at its two roots, and compares
// what the bus reports with what was put in. A snapshot yields device paths, and such a path is
// what OpenForQuery and OpenForIo take. The table-driven part checks the attributes, interface
// number and descriptor state of a single device. The later tests cover ordering, removal, reuse
// of a node number, malformed paths and the choice of roots through environment variables. Trees
// are changed between calls on the same bus, so a snapshot has to reflect the tree as it is at
// that moment.
struct QueryCase {
    const char *name;
    FakeHidraw device;
    // When false, GetAttributes must fail, and the vendor and product expected below are not
    // compared.
    bool attributesRead;
    uint16_t vendorId;
    uint16_t productId;
    // -1 stands for no usable number, either because the device has no USB interface as its parent
    // or because the text does not parse.
    int interfaceNumber;
    bool capabilitiesReadable;
};

// The baseline that the table rows modify. Its name and id are built from the same vendor and
// product, so they agree until a helper below replaces one of them.
FakeHidraw Usb(unsigned vendor, unsigned product, const char *interfaceNumber = "01")
{
    FakeHidraw device;
    device.node = 4;
    device.hidName = HidName(vendor, product, 7);
    device.hidId = HidId(vendor, product);
    device.interfaceNumber = interfaceNumber;
    return device;
}

// Takes the device by value and returns the changed copy, so calls can be nested inside a table
// row. The type of the second argument selects between this overload and the descriptor one.
FakeHidraw With(FakeHidraw device, Parent parent)
{
    device.parent = parent;
    return device;
}

FakeHidraw With(FakeHidraw device, Descriptor descriptor)
{
    device.descriptor = descriptor;
    return device;
}

// Replaces the id but leaves hidName alone, so a row can break the id while the device is still
// listed under a well-formed path.
FakeHidraw WithHidId(FakeHidraw device, const char *hidId)
{
    device.hidId = hidId;
    return device;
}

// Both names are overwritten with fixed text for bus 0005 and ids 0EF5:3013, whatever the
// arguments are, so a row using this helper must expect those ids. The interface number set by
// Usb() stays "01", yet the row expects -1: the parent decides whether a number counts.
FakeHidraw Bluetooth(unsigned vendor, unsigned product)
{
    FakeHidraw device = With(Usb(vendor, product), Parent::Bluetooth);
    device.hidName = "0005:0EF5:3013.0007";
    device.hidId = "0005:00000EF5:00003013";
    return device;
}

// The three readings are independent: a bad id still leaves interface 1 and a readable descriptor,
// and a bad descriptor leaves the ids intact. Interface numbers are read as hex, so "0a" gives 10
// and "10" gives 16. Foreign vendors and products are reported as they are, because the query step
// reads and does not filter.
const QueryCase kQueryCases[] = {
    {"Px10Interface1", Usb(kVendorId, kPx10ProductId), true, kVendorId, kPx10ProductId, 1, true},
    {"Px20Interface1", Usb(kVendorId, kPx20ProductId), true, kVendorId, kPx20ProductId, 1, true},
    {"RemoteInterface0", Usb(kVendorId, kPx10ProductId, "00"), true, kVendorId, kPx10ProductId, 0, true},
    {"InterfaceNumberIsHex", Usb(kVendorId, kPx10ProductId, "0a"), true, kVendorId, kPx10ProductId, 10, true},
    {"InterfaceNumberTenIsSixteen", Usb(kVendorId, kPx10ProductId, "10"), true, kVendorId, kPx10ProductId, 16, true},
    {"UnreadableInterfaceNumber", Usb(kVendorId, kPx10ProductId, "x1"), true, kVendorId, kPx10ProductId, -1, true},
    {"BluetoothBehindUsbAdapter", Bluetooth(kVendorId, kPx10ProductId), true, kVendorId, kPx10ProductId, -1, true},
    {"VirtualUhid", With(Usb(kVendorId, kPx10ProductId), Parent::Virtual), true, kVendorId, kPx10ProductId, -1, true},
    {"WrongVendor", Usb(0x046D, 0xC52B), true, 0x046D, 0xC52B, 1, true},
    {"WrongProduct", Usb(kVendorId, 0x3015), true, kVendorId, 0x3015, 1, true},
    {"DescriptorMissing", With(Usb(kVendorId, kPx10ProductId), Descriptor::Missing), true, kVendorId, kPx10ProductId, 1,
     false},
    {"DescriptorEmpty", With(Usb(kVendorId, kPx10ProductId), Descriptor::Empty), true, kVendorId, kPx10ProductId, 1,
     false},
    {"DescriptorNotAFile", With(Usb(kVendorId, kPx10ProductId), Descriptor::Directory), true, kVendorId, kPx10ProductId,
     1, false},
    {"NoHidId", WithHidId(Usb(kVendorId, kPx10ProductId), ""), false, 0, 0, 1, true},
    {"HidIdTwoFields", WithHidId(Usb(kVendorId, kPx10ProductId), "00000EF5:00003013"), false, 0, 0, 1, true},
    {"HidIdNotHex", WithHidId(Usb(kVendorId, kPx10ProductId), "0003:00000EG5:00003013"), false, 0, 0, 1, true},
    // Cutting 0x10EF5 to 16 bits would pass it off as the remote's vendor.
    {"VendorBeyond16Bits", WithHidId(Usb(kVendorId, kPx10ProductId), "0003:00010EF5:00003013"), false, 0, 0, 1, true},
};

class QueryStep : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryStep, ReadsWhatSysfsShows)
{
    const QueryCase &c = GetParam();
    FakeSysfs tree;
    tree.Add(c.device);
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    // Also guarantees exactly one entry, which the front() call below relies on.
    ASSERT_EQ(*snapshot, std::vector<std::string>{tree.DevicePath(c.device.node, c.device.hidName)});

    auto query = bus.OpenForQuery(snapshot->front());
    ASSERT_NE(query, nullptr);
    // A marker that no row expects, so a GetAttributes that reports success without filling in its
    // outputs fails the comparison.
    uint16_t vendor = 0xAAAA;
    uint16_t product = 0xAAAA;
    EXPECT_EQ(query->GetAttributes(vendor, product), c.attributesRead);
    if (c.attributesRead) {
        EXPECT_EQ(vendor, c.vendorId);
        EXPECT_EQ(product, c.productId);
    }
    EXPECT_EQ(query->InterfaceNumber(), c.interfaceNumber);
    EXPECT_EQ(query->CapabilitiesReadable(), c.capabilitiesReadable);
    // The query read sysfs only: the tree has no device node at all.
    EXPECT_TRUE(std::filesystem::is_empty(tree.DevRoot()));
}

// The row names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Interfaces, QueryStep, ::testing::ValuesIn(kQueryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The instance is the counter at the end of the HID name. It tells apart two devices that use the
// same node number one after the other.
FakeHidraw Remote(int node, unsigned product, unsigned instance)
{
    FakeHidraw device;
    device.node = node;
    device.hidName = HidName(kVendorId, product, instance);
    device.hidId = HidId(kVendorId, product);
    return device;
}

// Nodes are added out of order. Sorting them as text would put 10 and 11 before 2, while the
// expected list runs 0, 1, 2, 10, 11.
TEST(Snapshot, ListsNodesInNumericOrder)
{
    FakeSysfs tree;
    for (int node : {10, 2, 1, 11, 0})
        tree.Add(Remote(node, kPx10ProductId, 100 + node));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    std::vector<std::string> expected;
    for (int node : {0, 1, 2, 10, 11})
        expected.push_back(tree.DevicePath(node, HidName(kVendorId, kPx10ProductId, 100 + node)));
    EXPECT_EQ(*snapshot, expected);
}

// Eleven devices take the node numbers past 9, where text order and numeric order part. They are
// added from the highest down, so the order of creation cannot produce the expected list by
// chance.
TEST(Snapshot, ElevenRemotesAllListedInStableOrder)
{
    FakeSysfs tree;
    for (int node = 10; node >= 0; --node)
        tree.Add(Remote(node, kPx20ProductId, 20 + node));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto first = bus.SnapshotInterfaces();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 11u);
    for (int node = 0; node <= 10; ++node) {
        EXPECT_EQ((*first)[static_cast<std::size_t>(node)],
                  tree.DevicePath(node, HidName(kVendorId, kPx20ProductId, 20 + node)));
    }
    // With the tree unchanged, a second snapshot must match the first in content and order.
    EXPECT_EQ(bus.SnapshotInterfaces(), first);
}

TEST(Snapshot, NoPathIsAPrefixOfAnother)
{
    FakeSysfs tree;
    // All four share instance 1, so the node number alone separates the paths. The bracket after
    // it ends the match: "hidraw1[" is no prefix of "hidraw10[".
    for (int node : {1, 10, 11, 100})
        tree.Add(Remote(node, kPx10ProductId, 1));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    ASSERT_EQ(snapshot->size(), 4u);
    for (const std::string &a : *snapshot) {
        for (const std::string &b : *snapshot) {
            // Compares addresses, not text, to skip an entry's comparison with itself. Two equal
            // paths in the list would therefore still be caught.
            if (&a != &b) {
                EXPECT_NE(b.rfind(a, 0), 0u) << a << " is a prefix of " << b;
            }
        }
    }
}

// A class directory that cannot be found is a failure, with no value returned. It must stay
// distinct from the next test's successful but empty list, or a caller would take the failure for
// every device being gone.
TEST(Snapshot, MissingClassDirectoryGivesNoSnapshot)
{
    FakeSysfs tree;
    LinuxHidBus bus(tree.Base() + "/no-such-sysfs", tree.DevRoot());
    EXPECT_FALSE(bus.SnapshotInterfaces().has_value());
}

TEST(Snapshot, NoHidrawNodesGivesEmptySnapshot)
{
    FakeSysfs tree;
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_TRUE(snapshot->empty());
}

TEST(Presence, RemovedRemoteLeavesTheNextSnapshot)
{
    FakeSysfs tree;
    tree.Add(Remote(1, kPx10ProductId, 1));
    tree.Add(Remote(2, kPx10ProductId, 2));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const std::string gone = tree.DevicePath(1, HidName(kVendorId, kPx10ProductId, 1));
    const std::string stays = tree.DevicePath(2, HidName(kVendorId, kPx10ProductId, 2));
    ASSERT_EQ(bus.SnapshotInterfaces(), (std::vector<std::string>{gone, stays}));

    tree.Remove(1);

    EXPECT_EQ(bus.SnapshotInterfaces(), std::vector<std::string>{stays});
    EXPECT_EQ(bus.OpenForQuery(gone), nullptr);
    // Cleared first so that the ENODEV checked below comes from this OpenForIo call and not from
    // an earlier one.
    errno = 0;
    EXPECT_EQ(bus.OpenForIo(gone), nullptr);
    EXPECT_EQ(errno, ENODEV);
    EXPECT_NE(bus.OpenForQuery(stays), nullptr);
}

// A path names a particular connection of a device, not just its node. After instance 7 is
// replaced by 8 on node 3, the old path must no longer open, even though the node number exists
// again.
TEST(Presence, NodeReusedByAnotherDeviceIsNotTheListedOne)
{
    FakeSysfs tree;
    tree.Add(Remote(3, kPx10ProductId, 7));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const std::string before = tree.DevicePath(3, HidName(kVendorId, kPx10ProductId, 7));
    ASSERT_EQ(bus.SnapshotInterfaces(), std::vector<std::string>{before});

    // Unplugged and plugged in again: same node number, next instance.
    tree.Remove(3);
    tree.Add(Remote(3, kPx10ProductId, 8));

    const auto after = bus.SnapshotInterfaces();
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), 1u);
    EXPECT_NE(after->front(), before);
    EXPECT_NE(after->front().rfind(before, 0), 0u) << "the old path must not be a prefix of the new one";
    EXPECT_EQ(bus.OpenForQuery(before), nullptr);
    EXPECT_NE(bus.OpenForQuery(after->front()), nullptr);
}

TEST(Query, RejectsTextThatIsNoListedPath)
{
    FakeSysfs tree;
    tree.Add(Remote(0, kPx10ProductId, 1));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    // The bare node path lacks the bracketed name, the fourth entry names a different instance on
    // an existing node, and the last puts a real name on node 9, which the tree does not have.
    for (const std::string &path :
         {std::string(), tree.NodePath(0), tree.NodePath(0) + "[]", tree.DevicePath(0, "0003:0EF5:3013.0002"),
          tree.DevicePath(9, HidName(kVendorId, kPx10ProductId, 1))}) {
        EXPECT_EQ(bus.OpenForQuery(path), nullptr) << path;
    }
}

// Environment variables belong to the whole process, so they are removed after each test,
// including one that stopped at a failed ASSERT. Otherwise a later test could pick up the roots of
// a tree that is gone.
class EnvironmentRoots : public ::testing::Test {
protected:
    void TearDown() override
    {
        ::unsetenv(dovrane::hidraw::kSysfsRootVariable);
        ::unsetenv(dovrane::hidraw::kDevRootVariable);
    }
};

TEST_F(EnvironmentRoots, PlatformBusReadsTheNamedRoots)
{
    FakeSysfs tree;
    tree.Add(Remote(5, kPx20ProductId, 3));
    ::setenv(dovrane::hidraw::kSysfsRootVariable, tree.SysfsRoot().c_str(), 1);
    ::setenv(dovrane::hidraw::kDevRootVariable, tree.DevRoot().c_str(), 1);

    // The bus must be created after both variables are set, since it is given no roots as
    // arguments.
    auto bus = dovrane::CreatePlatformBus();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->SnapshotInterfaces(),
              std::vector<std::string>{tree.DevicePath(5, HidName(kVendorId, kPx20ProductId, 3))});
}

TEST_F(EnvironmentRoots, DefaultsWithoutTheVariables)
{
    ::unsetenv(dovrane::hidraw::kSysfsRootVariable);
    ::setenv(dovrane::hidraw::kDevRootVariable, "", 1);
    // Checks the roots that the bus reports and takes no snapshot, so the result does not depend
    // on the devices of the machine running the test.
    auto bus = dovrane::hidraw::CreateLinuxBusFromEnvironment();
    EXPECT_EQ(bus->SysfsRoot(), "/sys");
    EXPECT_EQ(bus->DevRoot(), "/dev");
}

}  // namespace
