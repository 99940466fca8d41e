/*
 * Checks the translation between a 16-byte key block and the codes and labels of its six keys.
 * Bytes 1 to 12 hold one pair per key, modifiers first and then usage; byte 0 and bytes 13 to 15
 * belong to no key. Decoding yields each code unchanged plus a label that may leave parts of it
 * out, so the tests compare both. Building takes the codes alone and writes zeros around them,
 * which is why a round trip is compared only over the key bytes.
 */
#include "key_data_block.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills one key's pair and leaves the other bytes zero. Key 0 sits in bytes 1 and 2, key 5 in
// bytes 11 and 12; n is not checked, so it must stay below kKeyCount.
KeyDataBlock BlockWithKey(int n, uint8_t mods, uint8_t usage)
{
    KeyDataBlock block{};
    block[1 + 2 * n] = mods;
    block[2 + 2 * n] = usage;
    return block;
}

struct LabelCase {
    uint8_t mods;
    uint8_t usage;
    const char *label;
};

// Every key position decodes the same way, and keeps its KeyCode exactly as read.
TEST(DecodeKeyDataBlock, LabelsOfStoredKeyCodes)
{
    // The label drops what it cannot show. The high four modifier bits are ignored, so 0xF4 reads
    // as Alt; the Windows bit vanishes beside an ordinary key, so 0x08 with 0x04 is just "A".
    // Usage 0xFF counts as the Windows key, while 0xE3 has no name and leaves only the modifiers.
    const LabelCase cases[] = {
        {0x01, 0x06, "Ctrl+C"},
        {0x07, 0x45, "Ctrl+Shift+Alt+F12"},
        {0x01, 0x00, "Ctrl"},
        {0x08, 0x00, "Windows key"},
        {0x09, 0x00, "Ctrl+Windows key"},
        {0x08, 0x04, "A"},
        {0x02, 0xFF, "Shift+Windows key"},
        {0x00, 0x00, ""},
        {0x00, 0xE3, ""},
        {0xF0, 0x28, "Enter"},
        {0x0F, 0x00, "Ctrl+Shift+Alt+Windows key"},
        {0xF4, 0x00, "Alt"},
        {0x06, 0xE3, "Shift+Alt"},
    };
    for (int n = 0; n < kKeyCount; ++n) {
        for (const LabelCase &c : cases) {
            // The casts to int make the bytes print as numbers, not as characters.
            SCOPED_TRACE(testing::Message() << "key " << n << " mods=" << int(c.mods) << " usage=" << int(c.usage));
            const KeyDataBlock block = BlockWithKey(n, c.mods, c.usage);
            const auto keys = DecodeKeyDataBlock(block.data());
            EXPECT_EQ(keys[n].label, c.label);
            EXPECT_EQ(keys[n].keyCode, (KeyCode{c.mods, c.usage}));
            // The remaining keys must stay empty, which shows a pair read from a wrong offset.
            for (int other = 0; other < kKeyCount; ++other) {
                if (other != n) {
                    EXPECT_EQ(keys[other].label, "");
                    EXPECT_EQ(keys[other].keyCode, KeyCode{});
                }
            }
        }
    }
}

TEST(DecodeKeyDataBlock, DefaultBlocksShowFactoryLabels)
{
    struct ModelCase {
        int model;
        std::array<uint8_t, 16> bytes;
        std::array<const char *, kKeyCount> labels;
    };
    const ModelCase models[] = {
        {0,
         {0x00, 0x00, 0x4E, 0x00, 0x3E, 0x00, 0x05, 0x00, 0x4B, 0x00, 0x51, 0x00, 0x52, 0x00, 0x00, 0x00},
         {"Page Down", "F5", "B", "Page Up", "Down Arrow", "Up Arrow"}},
        {1,
         {0x00, 0x00, 0x4B, 0x00, 0x4E, 0x00, 0x05, 0x00, 0x3E, 0x00, 0x52, 0x00, 0x51, 0x00, 0x00, 0x00},
         {"Page Up", "Page Down", "B", "F5", "Up Arrow", "Down Arrow"}},
    };
    for (const ModelCase &m : models) {
        SCOPED_TRACE(m.model);
        const std::optional<Model> model = ModelFromNumber(m.model);
        ASSERT_TRUE(model.has_value());
        const KeyDataBlock &block = DefaultKeyDataBlock(*model);
        // Labels alone would not be enough, since different bytes can share one label.
        EXPECT_EQ(block, m.bytes);
        const auto keys = DecodeKeyDataBlock(block.data());
        for (int n = 0; n < kKeyCount; ++n) {
            EXPECT_EQ(keys[n].label, m.labels[n]) << "key " << n;
        }
    }
}

TEST(DecodeKeyDataBlock, UnknownModelHasNoFactoryBlock)
{
    for (int model : {-1, 2, 3, 100}) {
        SCOPED_TRACE(model);
        EXPECT_FALSE(ModelFromNumber(model).has_value());
        // Even a number cast past ModelFromNumber must give the all-zero block.
        EXPECT_EQ(DefaultKeyDataBlock(static_cast<Model>(model)), KeyDataBlock{});
    }
}

TEST(DecodeKeyDataBlock, UnusedBytesAreIgnored)
{
    const KeyDataBlock clean = DefaultKeyDataBlock(Model::Px10);
    KeyDataBlock noisy = clean;
    // Sets each of the four bytes outside the key pairs to a nonzero value; neither code nor label
    // may change.
    noisy[0] = 0xA5;
    noisy[13] = 0xFF;
    noisy[14] = 0x01;
    noisy[15] = 0x80;
    const auto a = DecodeKeyDataBlock(clean.data());
    const auto b = DecodeKeyDataBlock(noisy.data());
    for (int n = 0; n < kKeyCount; ++n) {
        EXPECT_EQ(a[n].keyCode, b[n].keyCode);
        EXPECT_EQ(a[n].label, b[n].label);
    }
}

// Decoding then building must give back bytes 1..12 whatever the modifier byte holds,
// including bits the text ignores.
TEST(KeyDataBlockRoundTrip, DecodeThenBuildKeepsEveryKeyCode)
{
    // Includes usages whose label loses information, 0x00, 0xFF and 0xE3, because the code has to
    // survive even then.
    const uint8_t usages[] = {0x00, 0x04, 0x3E, 0xFF, 0xE3, 0x28};
    for (int mods = 0; mods <= 0xFF; ++mods) {
        // Rotates the list so that each key position meets each of the six usages.
        for (int shift = 0; shift < kKeyCount; ++shift) {
            KeyDataBlock block{};
            block[0] = 0x11;
            block[13] = 0x22;
            for (int n = 0; n < kKeyCount; ++n) {
                // The XOR gives the six keys different modifier bytes, so swapped pairs show. With
                // mods 0 they are 0x00, 0x21, 0x42, 0x63, 0x84 and 0xA5.
                block[1 + 2 * n] = static_cast<uint8_t>(mods ^ (n * 0x21));
                block[2 + 2 * n] = usages[(n + shift) % kKeyCount];
            }
            const auto decoded = DecodeKeyDataBlock(block.data());
            std::array<KeyCode, kKeyCount> codes{};
            for (int n = 0; n < kKeyCount; ++n) {
                codes[n] = decoded[n].keyCode;
            }
            const KeyDataBlock built = BuildKeyDataBlock(codes);
            // Bytes 0 and 13 were set to nonzero values above and are left out, because the codes
            // do not carry them.
            for (int i = 1; i <= 12; ++i) {
                ASSERT_EQ(built[i], block[i]) << "mods=" << mods << " byte " << i;
            }
        }
    }
}

TEST(BuildKeyDataBlock, LaysKeysInOrderWithZeroFrame)
{
    std::array<KeyCode, kKeyCount> codes{};
    for (int n = 0; n < kKeyCount; ++n) {
        // Each byte is unique, so a misplaced one is visible: key 2 gives 0xF2 and 0x12, expected
        // in bytes 5 and 6. The high modifier bits must be written as given.
        codes[n] = KeyCode{static_cast<uint8_t>(0xF0 | n), static_cast<uint8_t>(0x10 + n)};
    }
    const KeyDataBlock block = BuildKeyDataBlock(codes);
    const KeyDataBlock expected{0x00, 0xF0, 0x10, 0xF1, 0x11, 0xF2, 0x12, 0xF3,
                                0x13, 0xF4, 0x14, 0xF5, 0x15, 0x00, 0x00, 0x00};
    EXPECT_EQ(block, expected);
}

}  // namespace
