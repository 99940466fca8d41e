// What list shows beside a hidraw path on Linux: the USB port of the remote,
// read from sysfs, and nothing where sysfs cannot tell it or tells of
// another device than the path names.
#include "fake_sysfs.h"
#include "remote_location.h"

#include <gtest/gtest.h>

namespace {

using velorin_test::FakeHidraw;
using velorin_test::FakeSysfs;
using velorin_test::HidId;
using velorin_test::HidName;
using velorin_test::Parent;

class RemoteLocationTest : public ::testing::Test {
protected:
    std::string Location(int node, const std::string &hidName)
    {
        return velorinctl::RemoteLocation(sysfs.DevicePath(node, hidName), sysfs.SysfsRoot());
    }
    FakeSysfs sysfs;
};

TEST_F(RemoteLocationTest, TwoRemotesOfOneModelShowTheirUsbPorts)
{
    const std::string first = HidName(0x0EF5, 0x3013, 7);
    const std::string second = HidName(0x0EF5, 0x3013, 8);
    sysfs.Add(FakeHidraw{3, first, HidId(0x0EF5, 0x3013)});
    sysfs.Add(FakeHidraw{11, second, HidId(0x0EF5, 0x3013)});
    EXPECT_EQ(Location(3, first), "usb 1-4");
    EXPECT_EQ(Location(11, second), "usb 1-12");
}

TEST_F(RemoteLocationTest, NothingWhereSysfsCannotTellThePort)
{
    const std::string name = HidName(0x0EF5, 0x3013, 7);
    FakeHidraw bluetooth{2, name, HidId(0x0EF5, 0x3013)};
    bluetooth.parent = Parent::Bluetooth;
    sysfs.Add(bluetooth);
    EXPECT_EQ(Location(2, name), "") << "no USB interface above the HID device";

    sysfs.Add(FakeHidraw{4, HidName(0x0EF5, 0x3013, 9), HidId(0x0EF5, 0x3013)});
    EXPECT_EQ(Location(4, name), "") << "the node went to another device since it was listed";
    EXPECT_EQ(Location(5, name), "") << "the node is gone";
    EXPECT_EQ(velorinctl::RemoteLocation("pxsim:1/", sysfs.SysfsRoot()), "") << "a path of pxsim's";
}

}  // namespace
