// The table of plugged interfaces and its saved form.
#include "device_table.h"
#include "sim_protocol.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

namespace {

using pxsim::DeviceTable;

// The three plugs get the IDs 1, 2 and 3. After the round trip the identities, the changed block
// and the next ID are the same, but the Silent fault set on the third device comes back as None.
TEST(DeviceTableTest, SavedFormRestoresDevicesBlocksAndNextId)
{
    DeviceTable table;
    auto a = table.Plug({velorin_test::kVendorId, velorin_test::kPx10ProductId, 1, true});
    auto b = table.Plug({0x046D, 0xC077, 0, false});
    auto c = table.Plug({velorin_test::kVendorId, velorin_test::kPx20ProductId, 1, true});
    ASSERT_TRUE(a && b && c);
    // Leaves two devices while the next ID is still 4, so a restored table that derived the ID
    // from the device count would be caught.
    table.Unplug(*a);
    table.Find(*c)->SetBlock({0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    table.Find(*c)->SetFault({pxsim::FaultKind::Silent, 0});
    std::string error;
    auto restored = DeviceTable::Parse(table.Serialize(), error);
    ASSERT_TRUE(restored) << error;
    EXPECT_EQ(restored->NextId(), 4u);
    ASSERT_EQ(restored->Devices().size(), 2u);
    EXPECT_EQ(restored->Find(*b)->GetIdentity(), (pxsim::Identity{0x046D, 0xC077, 0, false}));
    EXPECT_EQ(restored->Find(*c)->Block(), table.Find(*c)->Block());
    EXPECT_EQ(restored->Find(*c)->GetFault().kind, pxsim::FaultKind::None);
    EXPECT_EQ(restored->Plug({velorin_test::kVendorId, velorin_test::kPx10ProductId, 1, true}), 4u);
}

TEST(DeviceTableTest, ParseRejectsDamagedFiles)
{
    // Among the broken rules: a remote without its block, a mouse with one, a block of 15 bytes
    // instead of 16, an ID used twice, and a device 2 while next-id is also 2.
    const char *damaged[] = {
        "",
        "pxsim-state 2\nnext-id 1\n",
        "pxsim-state 1\n",
        "pxsim-state 1\nnext-id 0\n",
        "pxsim-state 1\nnext-id 3\ndevice 1 0EF5 3013 1 1 -\n",
        "pxsim-state 1\nnext-id 3\ndevice 1 046D C077 0 1 00004E003E0005004B00510052000000\n",
        "pxsim-state 1\nnext-id 3\ndevice 1 0EF5 3013 1 1 00004E003E0005004B005100520000\n",
        "pxsim-state 1\nnext-id 3\ndevice 2 046D C077 0 1 -\ndevice 2 046D C077 0 1 -\n",
        "pxsim-state 1\nnext-id 2\ndevice 2 046D C077 0 1 -\n",
        "pxsim-state 1\nnext-id 3\nmouse 2\n",
    };
    for (const char *text : damaged) {
        std::string error;
        EXPECT_FALSE(DeviceTable::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DeviceTableTest, RefusesPlugWhenFull)
{
    DeviceTable table;
    for (std::size_t i = 0; i < DeviceTable::kMaxDevices; ++i)
        ASSERT_TRUE(table.Plug({0x046D, 0xC077, 0, true}));
    EXPECT_FALSE(table.Plug({0x046D, 0xC077, 0, true}));
    // Freeing ID 1 makes room but does not bring that number back. The refused plug used up no ID
    // either, so the next one is kMaxDevices + 1.
    table.Unplug(1);
    EXPECT_EQ(table.Plug({0x046D, 0xC077, 0, true}), DeviceTable::kMaxDevices + 1);
}

}  // namespace
