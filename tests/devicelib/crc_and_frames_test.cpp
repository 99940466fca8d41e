// The CRC of the key data block and the byte layout of the two reports.
#include "key_data_crc.h"
#include "key_data_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace dovrane {
namespace {

using Block = std::array<uint8_t, 16>;

// The input is a std::string so that a row can hold zero bytes and still know its length.
struct CrcCase {
    const char *name;
    std::string data;
    uint16_t expected;
};

class CrcCheckValue : public ::testing::TestWithParam<CrcCase> {};

TEST_P(CrcCheckValue, MatchesPublishedValue)
{
    const CrcCase &c = GetParam();
    // The length comes from size(), not from a terminator; the row of sixteen zero bytes would
    // otherwise count as empty and give 0xFFFF instead of 0x7D0F.
    EXPECT_EQ(Crc16Cms(reinterpret_cast<const uint8_t *>(c.data.data()), c.data.size()), c.expected);
}

// Published values of CRC-16/CMS: the catalogue check value over "123456789";
// an empty input leaves the initial value; sixteen zero bytes (an empty key
// data block) give 0x7D0F.
INSTANTIATE_TEST_SUITE_P(Crc16Cms, CrcCheckValue,
                         ::testing::Values(CrcCase{"check", "123456789", 0xAEE7}, CrcCase{"empty", "", 0xFFFF},
                                           CrcCase{"sixteen_zeros", std::string(16, '\0'), 0x7D0F}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CalcCrc16, CoversExactlySixteenBytes)
{
    // Four bytes longer than the block, so that changing byte 16 stays inside the array while
    // lying outside what the CRC may read.
    std::array<uint8_t, 20> bytes{};
    const uint16_t overZeros = CalcCrc16(bytes.data());
    // The same value as the sixteen_zeros row above, which ties CalcCrc16 to Crc16Cms over a
    // length of 16.
    EXPECT_EQ(overZeros, 0x7D0F);
    bytes[16] = 0xFF;  // beyond the block: ignored
    EXPECT_EQ(CalcCrc16(bytes.data()), overZeros);
    bytes[15] = 0x01;  // last byte of the block: counted
    EXPECT_NE(CalcCrc16(bytes.data()), overZeros);
}

// A non-reflected CRC without final XOR leaves a zero remainder when its own
// value follows the data high byte first; any single flipped bit breaks that.
TEST(CalcCrc16, ZeroRemainderOverBlockAndItsCrcAndEveryBitCounts)
{
    // The fixed seed makes each run produce the same data, so the round and bit printed on a
    // failure can be reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::array<uint8_t, 18> framed{};
        for (std::size_t i = 0; i < 16; ++i) {
            framed[i] = static_cast<uint8_t>(random());
        }
        const uint16_t crc = CalcCrc16(framed.data());
        // High byte first, as the zero remainder requires: a CRC of 0x7D0F would be stored as
        // 0x7D, then 0x0F. In the other order the remainder would not generally be zero.
        framed[16] = static_cast<uint8_t>(crc >> 8);
        framed[17] = static_cast<uint8_t>(crc & 0xFF);
        ASSERT_EQ(Crc16Cms(framed.data(), framed.size()), 0) << "round " << round;

        // Limited to 128 bits, the sixteen data bytes, because CalcCrc16 does not read the two CRC
        // bytes behind them. Bit 77, for example, is byte 9 with mask 0x20.
        const std::size_t bit = random() % 128;
        framed[bit / 8] ^= static_cast<uint8_t>(1U << (bit % 8));
        ASSERT_NE(CalcCrc16(framed.data()), crc) << "round " << round << " bit " << bit;
    }
}

TEST(KeyDataRequest, StoreOfEmptyBlockIsTheKnownReport)
{
    const Block zeros{};
    // Seven header bytes, then the CRC 0x7D0F high byte first at 7 and 8, then the block from byte
    // 9. Elements not listed are zero-initialised, which supplies the block.
    const Report expected = {0x00, 0x1B, 0x01, 0x00, 0x00, 0x10, 0x10, 0x7D, 0x0F};  // then sixteen zeros
    EXPECT_EQ(BuildStoreRequest(zeros.data()), expected);
}

TEST(KeyDataRequest, StoreCarriesBlockAndItsCrcHighByteFirst)
{
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        // The values 0xA0 to 0xAF are all different, so a block that is shifted or reordered in
        // the report cannot pass.
        block[i] = static_cast<uint8_t>(0xA0 + i);
    }
    const Report report = BuildStoreRequest(block.data());
    const std::array<uint8_t, 7> header = {0x00, 0x1B, 0x01, 0x00, 0x00, 0x10, 0x10};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), report.begin()));
    EXPECT_TRUE(std::equal(block.begin(), block.end(), report.begin() + 9));
    const uint16_t crc = Crc16Cms(block.data(), block.size());
    EXPECT_EQ(report[7], crc >> 8);
    EXPECT_EQ(report[8], crc & 0xFF);
}

TEST(KeyDataRequest, FetchIsHeaderThenEighteenZeros)
{
    // The third byte is 0x02 where a store has 0x01. A fetch carries neither a block nor a CRC, so
    // bytes 7 and 8 stay zero as well.
    const Report expected = {0x00, 0x1B, 0x02, 0x00, 0x00, 0x10, 0x10};
    EXPECT_EQ(BuildFetchRequest(), expected);
}

struct AnswerCase {
    const char *name;
    uint8_t ack0, ack1, ack2;
    bool acknowledged;
};

class AnswerAcknowledgement : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerAcknowledgement, NeedsAllThreeMarkerBytes)
{
    const AnswerCase &c = GetParam();
    // All other bytes stay zero, so the result depends on bytes 17 to 19 alone and not on a valid
    // CRC.
    Report answer{};
    answer[17] = c.ack0;
    answer[18] = c.ack1;
    answer[19] = c.ack2;
    EXPECT_EQ(IsAcknowledged(answer), c.acknowledged);
}

// Three rows spoil a single marker byte each, so a check that skipped one of the bytes would
// accept the matching row.
INSTANTIATE_TEST_SUITE_P(Markers, AnswerAcknowledgement,
                         ::testing::Values(AnswerCase{"correct", 0x1B, 0x00, 0xFA, true},
                                           AnswerCase{"last_off_by_one", 0x1B, 0x00, 0xFB, false},
                                           AnswerCase{"middle_set", 0x1B, 0x01, 0xFA, false},
                                           AnswerCase{"first_wrong", 0x1C, 0x00, 0xFA, false},
                                           AnswerCase{"all_zero", 0x00, 0x00, 0x00, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KeyDataAnswer, CrcStandsLowByteFirst)
{
    Block block{};
    block[1] = 0x01;
    block[2] = 0x3A;
    const uint16_t crc = CalcCrc16(block.data());
    // If the CRC had two equal bytes, swapping them would change nothing and the last check below
    // could not tell the orders apart.
    ASSERT_NE(crc >> 8, crc & 0xFF) << "the two orders must differ for this test";

    Report answer = BuildAnswer(block.data());
    EXPECT_TRUE(IsAcknowledged(answer));
    EXPECT_EQ(answer[23], crc & 0xFF);
    EXPECT_EQ(answer[24], crc >> 8);
    EXPECT_TRUE(AnswerCrcMatches(answer));

    // The answer keeps its CRC low byte at 23 and high byte at 24, the reverse of a request.
    // Swapping them gives the order a request uses, which must be rejected.
    std::swap(answer[23], answer[24]);  // request order
    EXPECT_FALSE(AnswerCrcMatches(answer));
}

}  // namespace
}  // namespace dovrane
