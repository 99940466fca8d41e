// The pictures as the window gets them: read from the program's file into
// their bitmaps, pixel for pixel what the build stored, from the set asked
// for; and the reader of the image's file refuses what is not in it.
#include "image_file_reader.h"
#include "res/raw_picture.h"
#include "res/resource_ids.h"
#include "win_picture.h"
#include "win_slot_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The stored bytes of an RCDATA resource of this program, as the mapped image holds them.
std::vector<uint8_t> StoredBytes(const std::string &name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!resource) return {};
    const auto *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(module, resource));
}

struct LoadCase {
    const char *name;
    unsigned id;
    int scale;
};

std::ostream &operator<<(std::ostream &out, const LoadCase &c)
{
    return out << c.name;
}

class LoadPictureTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadPictureTest, HoldsExactlyTheStoredPixels)
{
    const LoadCase &c = GetParam();
    // The ordinary set's pictures are numbered resources ("#129"), the others named ("X2_129").
    const std::string name = c.scale == 1 ? "#" + std::to_string(c.id) : ScaledPictureName(c.id, c.scale);
    const std::vector<uint8_t> stored = StoredBytes(name);
    RawPicture raw;
    ASSERT_TRUE(ParseRawPicture(stored.data(), stored.size(), raw)) << "no stored picture " << c.name;
    WinPicture picture = LoadPicture(c.id, c.scale);
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(picture.width, raw.width);
    EXPECT_EQ(picture.height, raw.height);
    EXPECT_EQ(picture.designWidth, raw.width / c.scale);
    DIBSECTION section{};
    ASSERT_EQ(GetObject(picture.bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
    const size_t length = static_cast<size_t>(raw.width) * static_cast<size_t>(raw.height) * kRawBytesPerPixel;
    EXPECT_EQ(std::memcmp(section.dsBm.bmBits, raw.pixels, length), 0);
    DeletePicture(picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LoadPictureTest,
                         testing::Values(LoadCase{"ModelPicture", IDB_BACKGROUND_PX20, 1},
                                         LoadCase{"ModelPictureHighDensity", IDB_BACKGROUND_PX10, 2},
                                         LoadCase{"KeyBox", IDB_KEYBOX, 1},
                                         LoadCase{"KeyBoxHighDensity", IDB_KEYBOX_SELECTED, 2},
                                         LoadCase{"Linen", IDB_LINEN, 1}),
                         [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST(ReadFromImageFile, ReadsWhatTheMappedImageHolds)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(IDB_FRONT_PX10), MAKEINTRESOURCEA(10));
    ASSERT_TRUE(resource);
    const auto *mapped = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
    const size_t size = SizeofResource(module, resource);
    // A part in the middle, from an offset that is no multiple of anything.
    const size_t skip = 4099;
    std::vector<uint8_t> read(size - skip);
    ASSERT_TRUE(ReadFromImageFile(module, mapped, skip, read.size(), read.data()));
    EXPECT_EQ(std::memcmp(read.data(), mapped + skip, read.size()), 0);
}

TEST(ReadFromImageFile, RefusesWhatTheFileDoesNotHold)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(IDB_KEYBOX), MAKEINTRESOURCEA(10));
    ASSERT_TRUE(resource);
    const auto *mapped = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
    uint8_t onTheStack[64] = {};
    std::vector<uint8_t> into(1 << 20);
    EXPECT_FALSE(ReadFromImageFile(module, onTheStack, 0, sizeof onTheStack, into.data()));  // not in the image
    EXPECT_FALSE(ReadFromImageFile(nullptr, mapped, 0, 16, into.data()));
    EXPECT_FALSE(ReadFromImageFile(module, nullptr, 0, 16, into.data()));
    // Past the end of the section that holds the resource.
    EXPECT_FALSE(ReadFromImageFile(module, mapped, 0, size_t{1} << 30, into.data()));
}

// The six key boxes show one picture and one pressed picture: one bitmap
// each, shared, freed with the last slot that shows it.
TEST(SlotPictures, SlotsShowingOnePictureShareOneBitmap)
{
    LoadSlotBitmaps(96);
    const HBITMAP normal = g_KeySlots[0].pBitmap->picture.bitmap;
    const HBITMAP pressed = g_KeySlots[0].pPressedBitmap->picture.bitmap;
    ASSERT_TRUE(normal && pressed);
    EXPECT_NE(normal, pressed);
    for (const KeySlot &slot : g_KeySlots) {
        if (slot.nBitmapId != IDB_KEYBOX) continue;
        EXPECT_EQ(slot.pBitmap->picture.bitmap, normal);
        EXPECT_EQ(slot.pPressedBitmap->picture.bitmap, pressed);
    }
    EXPECT_NE(g_KeySlots[6].pBitmap->picture.bitmap, g_KeySlots[7].pBitmap->picture.bitmap);

    // A reload frees the old bitmap once no slot holds it; so does the end.
    BITMAP info{};
    ASSERT_NE(GetObject(normal, sizeof info, &info), 0);
    ReloadSlotPictures(96);
    EXPECT_EQ(GetObject(normal, sizeof info, &info), 0);
    const HBITMAP reloaded = g_KeySlots[5].pBitmap->picture.bitmap;
    DeleteSlotBitmaps();
    EXPECT_EQ(GetObject(reloaded, sizeof info, &info), 0);
}

}  // namespace
