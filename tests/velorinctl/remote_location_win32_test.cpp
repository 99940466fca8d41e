// What list shows beside a Windows device path: the HID device instance
// (the field between the second and third '#'), and nothing for a path of
// another shape, such as pxsim's.
#include "remote_location.h"

#include <gtest/gtest.h>

namespace {

TEST(RemoteLocation, TheHidInstanceOfADevicePath)
{
    EXPECT_EQ(velorinctl::RemoteLocation(
                  "\\\\?\\hid#vid_0ef5&pid_3013&mi_01#7&2a1b3c4d&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}"),
              "instance 7&2a1b3c4d&0&0000");
    EXPECT_EQ(velorinctl::RemoteLocation("\\\\?\\HID#VID_0EF5&PID_3014&MI_01#8&1f&0&0001#{guid}"),
              "instance 8&1f&0&0001")
        << "in either case";
}

TEST(RemoteLocation, NothingForAPathOfAnotherShape)
{
    for (const char *path : {"pxsim:1/", "", "\\\\?\\hid#vid_0ef5&pid_3013&mi_01", "\\\\?\\hid#vid_0ef5##{guid}",
                             "\\\\?\\usb#vid_0ef5&pid_3013#5&1#{guid}"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(velorinctl::RemoteLocation(path), "");
    }
}

}  // namespace
