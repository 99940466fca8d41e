// Enumeration of hidraw interfaces against fake sysfs trees: what a snapshot
// lists and what the query step reads for each interface.
#include "fake_sysfs.h"
#include "backends.h"
#include "linux_bus.h"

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
using velorin_test::Parent;

constexpr unsigned kVendor = 0x0EF5;
constexpr unsigned kPx10 = 0x3013;
constexpr unsigned kPx20 = 0x3014;

struct QueryCase {
    const char *name;
    FakeHidraw device;
    bool attributesRead;
    uint16_t vendorId;
    uint16_t productId;
    int interfaceNumber;
    bool capabilitiesReadable;
};

FakeHidraw Usb(unsigned vendor, unsigned product, const char *interfaceNumber = "01")
{
    FakeHidraw device;
    device.node = 4;
    device.hidName = HidName(vendor, product, 7);
    device.hidId = HidId(vendor, product);
    device.interfaceNumber = interfaceNumber;
    return device;
}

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

FakeHidraw WithHidId(FakeHidraw device, const char *hidId)
{
    device.hidId = hidId;
    return device;
}

FakeHidraw Bluetooth(unsigned vendor, unsigned product)
{
    FakeHidraw device = With(Usb(vendor, product), Parent::Bluetooth);
    device.hidName = "0005:0EF5:3013.0007";
    device.hidId = "0005:00000EF5:00003013";
    return device;
}

const QueryCase kQueryCases[] = {
    {"Px10Interface1", Usb(kVendor, kPx10), true, 0x0EF5, 0x3013, 1, true},
    {"Px20Interface1", Usb(kVendor, kPx20), true, 0x0EF5, 0x3014, 1, true},
    {"RemoteInterface0", Usb(kVendor, kPx10, "00"), true, 0x0EF5, 0x3013, 0, true},
    {"InterfaceNumberIsHex", Usb(kVendor, kPx10, "0a"), true, 0x0EF5, 0x3013, 10, true},
    {"InterfaceNumberTenIsSixteen", Usb(kVendor, kPx10, "10"), true, 0x0EF5, 0x3013, 16, true},
    {"UnreadableInterfaceNumber", Usb(kVendor, kPx10, "x1"), true, 0x0EF5, 0x3013, -1, true},
    {"BluetoothBehindUsbAdapter", Bluetooth(kVendor, kPx10), true, 0x0EF5, 0x3013, -1, true},
    {"VirtualUhid", With(Usb(kVendor, kPx10), Parent::Virtual), true, 0x0EF5, 0x3013, -1, true},
    {"WrongVendor", Usb(0x046D, 0xC52B), true, 0x046D, 0xC52B, 1, true},
    {"WrongProduct", Usb(kVendor, 0x3015), true, 0x0EF5, 0x3015, 1, true},
    {"DescriptorMissing", With(Usb(kVendor, kPx10), Descriptor::Missing), true, 0x0EF5, 0x3013, 1, false},
    {"DescriptorEmpty", With(Usb(kVendor, kPx10), Descriptor::Empty), true, 0x0EF5, 0x3013, 1, false},
    {"DescriptorNotAFile", With(Usb(kVendor, kPx10), Descriptor::Directory), true, 0x0EF5, 0x3013, 1, false},
    {"NoHidId", WithHidId(Usb(kVendor, kPx10), ""), false, 0, 0, 1, true},
    {"HidIdTwoFields", WithHidId(Usb(kVendor, kPx10), "00000EF5:00003013"), false, 0, 0, 1, true},
    {"HidIdNotHex", WithHidId(Usb(kVendor, kPx10), "0003:00000EG5:00003013"), false, 0, 0, 1, true},
    // Cutting 0x10EF5 to 16 bits would pass it off as the remote's vendor.
    {"VendorBeyond16Bits", WithHidId(Usb(kVendor, kPx10), "0003:00010EF5:00003013"), false, 0, 0, 1, true},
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
    ASSERT_EQ(*snapshot, std::vector<std::string>{tree.DevicePath(c.device.node, c.device.hidName)});

    auto query = bus.OpenForQuery(snapshot->front());
    ASSERT_NE(query, nullptr);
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

INSTANTIATE_TEST_SUITE_P(Interfaces, QueryStep, ::testing::ValuesIn(kQueryCases),
                         [](const auto &info) { return std::string(info.param.name); });

FakeHidraw Remote(int node, unsigned product, unsigned instance)
{
    FakeHidraw device;
    device.node = node;
    device.hidName = HidName(kVendor, product, instance);
    device.hidId = HidId(kVendor, product);
    return device;
}

TEST(Snapshot, ListsNodesInNumericOrder)
{
    FakeSysfs tree;
    for (int node : {10, 2, 1, 11, 0})
        tree.Add(Remote(node, kPx10, 100 + node));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    std::vector<std::string> expected;
    for (int node : {0, 1, 2, 10, 11})
        expected.push_back(tree.DevicePath(node, HidName(kVendor, kPx10, 100 + node)));
    EXPECT_EQ(*snapshot, expected);
}

TEST(Snapshot, ElevenRemotesAllListedInStableOrder)
{
    FakeSysfs tree;
    for (int node = 10; node >= 0; --node)
        tree.Add(Remote(node, kPx20, 20 + node));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto first = bus.SnapshotInterfaces();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 11u);
    for (int node = 0; node <= 10; ++node) {
        EXPECT_EQ((*first)[static_cast<std::size_t>(node)], tree.DevicePath(node, HidName(kVendor, kPx20, 20 + node)));
    }
    EXPECT_EQ(bus.SnapshotInterfaces(), first);
}

TEST(Snapshot, NoPathIsAPrefixOfAnother)
{
    FakeSysfs tree;
    for (int node : {1, 10, 11, 100})
        tree.Add(Remote(node, kPx10, 1));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());

    const auto snapshot = bus.SnapshotInterfaces();
    ASSERT_TRUE(snapshot.has_value());
    ASSERT_EQ(snapshot->size(), 4u);
    for (const std::string &a : *snapshot) {
        for (const std::string &b : *snapshot) {
            if (&a != &b) {
                EXPECT_NE(b.rfind(a, 0), 0u) << a << " is a prefix of " << b;
            }
        }
    }
}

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
    tree.Add(Remote(1, kPx10, 1));
    tree.Add(Remote(2, kPx10, 2));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const std::string gone = tree.DevicePath(1, HidName(kVendor, kPx10, 1));
    const std::string stays = tree.DevicePath(2, HidName(kVendor, kPx10, 2));
    ASSERT_EQ(bus.SnapshotInterfaces(), (std::vector<std::string>{gone, stays}));

    tree.Remove(1);

    EXPECT_EQ(bus.SnapshotInterfaces(), std::vector<std::string>{stays});
    EXPECT_EQ(bus.OpenForQuery(gone), nullptr);
    errno = 0;
    EXPECT_EQ(bus.OpenForIo(gone), nullptr);
    EXPECT_EQ(errno, ENODEV);
    EXPECT_NE(bus.OpenForQuery(stays), nullptr);
}

TEST(Presence, NodeReusedByAnotherDeviceIsNotTheListedOne)
{
    FakeSysfs tree;
    tree.Add(Remote(3, kPx10, 7));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    const std::string before = tree.DevicePath(3, HidName(kVendor, kPx10, 7));
    ASSERT_EQ(bus.SnapshotInterfaces(), std::vector<std::string>{before});

    // Unplugged and plugged in again: same node number, next instance.
    tree.Remove(3);
    tree.Add(Remote(3, kPx10, 8));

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
    tree.Add(Remote(0, kPx10, 1));
    LinuxHidBus bus(tree.SysfsRoot(), tree.DevRoot());
    for (const std::string &path :
         {std::string(), tree.NodePath(0), tree.NodePath(0) + "[]", tree.DevicePath(0, "0003:0EF5:3013.0002"),
          tree.DevicePath(9, HidName(kVendor, kPx10, 1))}) {
        EXPECT_EQ(bus.OpenForQuery(path), nullptr) << path;
    }
}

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
    tree.Add(Remote(5, kPx20, 3));
    ::setenv(dovrane::hidraw::kSysfsRootVariable, tree.SysfsRoot().c_str(), 1);
    ::setenv(dovrane::hidraw::kDevRootVariable, tree.DevRoot().c_str(), 1);

    auto bus = dovrane::CreatePlatformBus();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->SnapshotInterfaces(), std::vector<std::string>{tree.DevicePath(5, HidName(kVendor, kPx20, 3))});
}

TEST_F(EnvironmentRoots, DefaultsWithoutTheVariables)
{
    ::unsetenv(dovrane::hidraw::kSysfsRootVariable);
    ::setenv(dovrane::hidraw::kDevRootVariable, "", 1);
    auto bus = dovrane::hidraw::CreateLinuxBusFromEnvironment();
    EXPECT_EQ(bus->SysfsRoot(), "/sys");
    EXPECT_EQ(bus->DevRoot(), "/dev");
}

}  // namespace
