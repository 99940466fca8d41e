// The remote's own logic: CRC, factory blocks, answers and faults, without a socket.
#include "crc16.h"
#include "sim_protocol.h"
#include "virtual_device.h"
#include "../support/remote_test_values.h"

#include <gtest/gtest.h>

namespace {

using pxsim::Identity;
using pxsim::VirtualDevice;
using velorin_test::kPx10ProductId;
using velorin_test::kPx20ProductId;
using velorin_test::kVendorId;

// The nine digits are the customary check input for CRCs. Sixteen zero bytes must not give 0, and
// the last input is the PX10 factory block that the next test expects.
TEST(Crc16Test, MatchesCrc16CmsCheckValues)
{
    const std::string digits = "123456789";
    EXPECT_EQ(pxsim::Crc16Cms(reinterpret_cast<const uint8_t *>(digits.data()), digits.size()), 0xAEE7);
    const uint8_t zeros[16] = {};
    EXPECT_EQ(pxsim::Crc16Cms(zeros, 16), 0x7D0F);
    const uint8_t px10[16] = {0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00,
                              0x4B, 0x00, 0x51, 0x00, 0x52, 0x00, 0x00, 0x00};
    EXPECT_EQ(pxsim::Crc16Cms(px10, 16), 0x7819);
}

// A block needs the vendor, one of the two product ids and interface 1 together; each nullptr case
// breaks at least one of these. The two PX20 rows differ only in the last field, which must not
// change the block.
TEST(FactoryBlockTest, OnlyTheKeyInterfaceOfEitherModelHasOne)
{
    struct Case {
        Identity identity;
        const char *block;  // nullptr: none
    };
    const Case cases[] = {
        {{kVendorId, kPx10ProductId, 1, true}, "00004E003E0005004B00510052000000"},
        {{kVendorId, kPx20ProductId, 1, true}, "00004B004E0005003E00520051000000"},
        {{kVendorId, kPx20ProductId, 1, false}, "00004B004E0005003E00520051000000"},
        {{kVendorId, kPx10ProductId, 0, true}, nullptr},
        {{kVendorId, kPx10ProductId, -1, true}, nullptr},
        {{kVendorId, 0x3015, 1, true}, nullptr},
        {{0x0EF4, kPx10ProductId, 1, true}, nullptr},
        {{0x046D, 0xC077, 0, true}, nullptr},
    };
    for (const Case &c : cases) {
        auto block = pxsim::FactoryBlock(c.identity);
        EXPECT_EQ(block.has_value(), c.block != nullptr) << c.identity.productId << "/" << c.identity.interfaceNumber;
        // EXPECT_EQ above does not stop the test, so this guard keeps a wrong result from
        // dereferencing an empty optional.
        if (block && c.block) {
            EXPECT_EQ(pxsim::HexBytes(block->data(), 16, false), c.block);
        }
    }
}

// Builds a 25-byte report: command at 2, CRC at 7 and 8, key block at 9 to 24. Without withCrc the
// block is ignored too, and bytes 7 to 24 stay zero.
std::vector<uint8_t> Request(uint8_t command, const pxsim::KeyBlock &block, bool withCrc)
{
    std::vector<uint8_t> request(25, 0);
    request[1] = 0x1B;
    request[2] = command;
    request[5] = request[6] = 0x10;
    if (withCrc) {
        std::copy(block.begin(), block.end(), request.begin() + 9);
        uint16_t crc = pxsim::Crc16Cms(block.data(), 16);
        // High byte first: a CRC of 0x7819 is sent as 0x78, 0x19.
        request[7] = static_cast<uint8_t>(crc >> 8);
        request[8] = static_cast<uint8_t>(crc);
    }
    return request;
}

// Each test gets a fresh remote holding the PX10 factory block, which differs from newBlock, so a
// first store of newBlock is a change.
class VirtualRemoteTest : public ::testing::Test {
protected:
    VirtualDevice remote{
        7, {kVendorId, kPx10ProductId, 1, true}, *pxsim::FactoryBlock({kVendorId, kPx10ProductId, 1, true})};
    const pxsim::KeyBlock newBlock{0x00, 0x01, 0x06, 0x00, 0x07, 0x45, 0x01, 0x00,
                                   0x08, 0x00, 0x09, 0x04, 0xF0, 0x28, 0x00, 0x00};
};

TEST_F(VirtualRemoteTest, StoreReportsChangeOnlyWhenBlockDiffers)
{
    auto first = remote.Receive(Request(0x01, newBlock, true).data(), 25);
    EXPECT_TRUE(first.blockChanged);
    EXPECT_EQ(remote.Block(), newBlock);
    // Storing the same block again is no change, yet it must still be answered.
    auto again = remote.Receive(Request(0x01, newBlock, true).data(), 25);
    EXPECT_FALSE(again.blockChanged);
    ASSERT_TRUE(again.answer);
    EXPECT_EQ((*again.answer)[19], 0xFA);
}

// Reports of another length are logged but not answered, as the HID report size is fixed.
TEST_F(VirtualRemoteTest, IgnoresReportsOfWrongLength)
{
    auto fetch = Request(0x02, {}, false);
    for (std::size_t length : {1u, 24u}) {
        auto outcome = remote.Receive(fetch.data(), length);
        EXPECT_FALSE(outcome.answer) << length;
    }
    // Grows the buffer to 26 bytes, so the over-long length below stays inside the vector.
    fetch.push_back(0);
    EXPECT_FALSE(remote.Receive(fetch.data(), 26).answer);
    ASSERT_EQ(remote.Log().size(), 3u);
    // The one-byte report is logged with just the byte received, the leading 0 of the request.
    EXPECT_EQ(remote.Log()[0], "00");
}

TEST_F(VirtualRemoteTest, LateFaultDelaysAndUnplugFaultLeavesWithoutAnswer)
{
    remote.SetFault({pxsim::FaultKind::Late, 1234});
    auto late = remote.Receive(Request(0x02, {}, false).data(), 25);
    EXPECT_EQ(late.delayMs, 1234);
    ASSERT_TRUE(late.answer);
    EXPECT_EQ((*late.answer)[19], 0xFA);
    remote.SetFault({pxsim::FaultKind::UnplugOnRequest, 0});
    // The request is a valid store of newBlock, so the unchanged block below shows that the fault
    // acts before anything is stored.
    auto gone = remote.Receive(Request(0x01, newBlock, true).data(), 25);
    EXPECT_TRUE(gone.unplug);
    EXPECT_FALSE(gone.answer);
    EXPECT_FALSE(gone.blockChanged);
    EXPECT_NE(remote.Block(), newBlock);
}

TEST_F(VirtualRemoteTest, LogKeepsTheNewestLines)
{
    auto fetch = Request(0x02, {}, false);
    for (std::size_t i = 0; i < VirtualDevice::kMaxLogLines + 5; ++i) {
        // Numbers each request in its last byte, so a log line shows which request it came from.
        fetch[24] = static_cast<uint8_t>(i);
        remote.Receive(fetch.data(), 25);
    }
    ASSERT_EQ(remote.Log().size(), VirtualDevice::kMaxLogLines);
    uint8_t last = static_cast<uint8_t>(VirtualDevice::kMaxLogLines + 4);
    // Logged bytes take three characters each, two digits and a separator, so the 24 bytes before
    // the last one fill 72 characters and the number starts there.
    EXPECT_EQ(remote.Log().back().substr(72), pxsim::HexBytes(&last, 1, false));
    // Five requests more than the log holds push out numbers 0 to 4, leaving 5 as the oldest.
    uint8_t first = 5;
    EXPECT_EQ(remote.Log().front().substr(72), pxsim::HexBytes(&first, 1, false));
}

}  // namespace
