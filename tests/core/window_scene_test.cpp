// The scene of the main window: which pictures and texts each view draws,
// where, and in what order.
#include "res/resource_ids.h"
#include "velorin_dlg_core.h"
#include "window_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

// The core never looks inside a slot picture; the test only needs addresses.
struct SlotBitmap {
    // Slot index for a normal picture, index plus kSlotCount for a pressed one. The tests compare
    // addresses and do not read it.
    int tag;
};

namespace {

constexpr RECT kClient{0, 0, 600, 400};

// Frees what MakeTestBitmap allocates with new. SlotBitmapDeleter carries a pointer to this
// function, so the smart pointer and the allocation must keep to the same pair of new and delete.
void DestroyTestBitmap(SlotBitmap *bitmap)
{
    delete bitmap;
}

SlotBitmapPtr MakeTestBitmap(int tag)
{
    return SlotBitmapPtr(new SlotBitmap{tag}, SlotBitmapDeleter{&DestroyTestBitmap});
}

// A slot table of the test's own, its pictures owned by it.
class WindowSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The initial table supplies the areas and the bitmap ids. The pictures and labels are
        // filled in below, because a slot whose picture pointer is null draws no picture.
        m_slots = InitialKeySlots();
        for (size_t i = 0; i < m_slots.size(); ++i) {
            m_slots[i].pBitmap = MakeTestBitmap(static_cast<int>(i));
            m_slots[i].pPressedBitmap = MakeTestBitmap(static_cast<int>(i) + kSlotCount);
            // Plain addresses for later comparison; m_slots stays the owner. Once a test resets a
            // slot's picture, the address kept here must not be dereferenced.
            m_normal[i] = m_slots[i].pBitmap.get();
            m_pressed[i] = m_slots[i].pPressedBitmap.get();
            m_slots[i].strLabel = "Label " + std::to_string(i);
        }
    }

    // The picture drawn for a slot, or null when the scene has none there.
    const ScenePicture *PictureAt(const Scene &scene, int slot) const
    {
        // A slot is recognised by the top left corner of its area, so the lookup relies on no two
        // slots sharing a corner. Asking for a non-null slotBitmap keeps the background, drawn at
        // 0,0 by resource id, from being taken for a slot.
        const RECT &area = m_slots[static_cast<size_t>(slot)].rcArea;
        auto it = std::find_if(scene.pictures.begin(), scene.pictures.end(), [&](const ScenePicture &p) {
            return p.slotBitmap && p.left == area.left && p.top == area.top;
        });
        // The result points into scene.pictures, so the scene must outlive it. Callers keep the
        // scene in a local variable rather than passing a temporary.
        return it == scene.pictures.end() ? nullptr : &*it;
    }

    std::array<KeySlot, kSlotCount> m_slots{};
    const SlotBitmap *m_normal[kSlotCount]{};
    const SlotBitmap *m_pressed[kSlotCount]{};
};

struct ViewCase {
    const char *name;
    int displayState;
    uint32_t background;  // 0: none
};

class SceneViewTest : public WindowSceneTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SceneViewTest, RemoteViewsDrawTheirPictureFirstThenEverySlotAndSixLabels)
{
    const Scene scene = DescribeMainWindow(GetParam().displayState, m_slots, kClient);
    // One background plus one picture for each slot. Together with the loop below, which finds
    // every slot at its own corner, the exact count leaves no room for an extra picture.
    ASSERT_EQ(scene.pictures.size(), 1u + kSlotCount);
    EXPECT_EQ(scene.pictures[0].bitmapId, GetParam().background);
    EXPECT_EQ(scene.pictures[0].slotBitmap, nullptr);
    EXPECT_EQ(scene.pictures[0].left, 0);
    EXPECT_EQ(scene.pictures[0].top, 0);
    for (int i = 0; i < kSlotCount; ++i) {
        const ScenePicture *picture = PictureAt(scene, i);
        ASSERT_NE(picture, nullptr) << "slot " << i;
        EXPECT_EQ(picture->slotBitmap, m_normal[i]);
        EXPECT_EQ(picture->bitmapId, m_slots[static_cast<size_t>(i)].nBitmapId);
    }
    // Only the first six slots, the key boxes, have a label, and the texts come in slot order, so
    // text i belongs to slot i. The buttons add none.
    ASSERT_EQ(scene.texts.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const RECT &area = m_slots[i].rcArea;
        EXPECT_EQ(scene.texts[i].text, m_slots[i].strLabel);
        EXPECT_EQ(scene.texts[i].font, SceneFont::Label);
        // The box moved 2 px right and down, same size.
        EXPECT_EQ(scene.texts[i].rect.left, area.left + 2);
        EXPECT_EQ(scene.texts[i].rect.top, area.top + 2);
        // Comparing widths rather than right edges shows that the box was shifted and not shrunk:
        // an area from 10 to 60 must give a text box from 12 to 62, not 12 to 60.
        EXPECT_EQ(scene.texts[i].rect.right - scene.texts[i].rect.left, area.right - area.left);
        EXPECT_EQ(scene.texts[i].rect.bottom - scene.texts[i].rect.top, area.bottom - area.top);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, SceneViewTest,
                         ::testing::Values(ViewCase{"Px10", DISPLAY_PX10, IDB_BACKGROUND_PX10},
                                           ViewCase{"Px20", DISPLAY_PX20, IDB_BACKGROUND_PX20}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowSceneTest, TheNoDeviceViewDrawsOnlyTheButtonsAndTheMessageAcrossTheWindow)
{
    const Scene scene = DescribeMainWindow(DISPLAY_NO_DEVICE, m_slots, kClient);
    // Neither a background nor a key box is in the scene; the three pictures are those of the
    // buttons, which start at SLOT_DEFAULTS.
    ASSERT_EQ(scene.pictures.size(), 3u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PictureAt(scene, i), nullptr) << "key box " << i;
    for (int i = SLOT_DEFAULTS; i < kSlotCount; ++i)
        EXPECT_NE(PictureAt(scene, i), nullptr) << "button " << i;
    ASSERT_EQ(scene.texts.size(), 1u);
    EXPECT_EQ(scene.texts[0].text, "Device Not Found!");
    EXPECT_EQ(scene.texts[0].font, SceneFont::Message);
    EXPECT_EQ(scene.texts[0].rect.right, kClient.right);
    EXPECT_EQ(scene.texts[0].rect.bottom, kClient.bottom);
}

TEST_F(WindowSceneTest, APressedSlotDrawsItsPressedPicture)
{
    // One key box and one button, since both kinds must follow bPressed. The flag is cleared at
    // the end of each round so that the next round has a single pressed slot.
    for (int slot : {3, SLOT_SAVE}) {
        m_slots[static_cast<size_t>(slot)].bPressed = 1;
        const Scene scene = DescribeMainWindow(DISPLAY_PX10, m_slots, kClient);
        const ScenePicture *picture = PictureAt(scene, slot);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->slotBitmap, m_pressed[slot]);
        // The resource id has to change together with the slot picture; a scene with the pressed
        // picture and the normal id would be inconsistent.
        EXPECT_EQ(picture->bitmapId, m_slots[static_cast<size_t>(slot)].nPressedBitmapId);
        m_slots[static_cast<size_t>(slot)].bPressed = 0;
    }
}

TEST_F(WindowSceneTest, AFlashingKeyBoxLooksPressedAndOnlyKeyBoxesFlash)
{
    // Bits 0 and 4 are key boxes; bits 6 and 7 would be buttons, which never flash.
    const uint8_t flashing = (1u << 0) | (1u << 4) | (1u << 6) | (1u << 7);
    for (int state : {DISPLAY_PX10, DISPLAY_PX20}) {
        // No slot has bPressed set here, so the pressed look can come only from the mask.
        const Scene scene = DescribeMainWindow(state, m_slots, kClient, flashing);
        for (int i = 0; i < kSlotCount; ++i) {
            const ScenePicture *picture = PictureAt(scene, i);
            ASSERT_NE(picture, nullptr) << "slot " << i;
            // The mask is 0xD1. Slots 0 and 4 look pressed, while slots 6 and 7 keep their normal
            // picture although their bits are set.
            const bool pressed = i == 0 || i == 4;
            EXPECT_EQ(picture->slotBitmap, pressed ? m_pressed[i] : m_normal[i]) << "slot " << i;
        }
        // The labels stay as they are.
        ASSERT_EQ(scene.texts.size(), 6u);
        EXPECT_EQ(scene.texts[0].text, "Label 0");
    }
}

TEST_F(WindowSceneTest, ASlotWithoutItsPictureKeepsItsLabel)
{
    // Only the normal picture goes. The pressed one is still there, and the scene must not use it
    // as a substitute for a slot that is not pressed.
    m_slots[2].pBitmap.reset();
    const Scene scene = DescribeMainWindow(DISPLAY_PX20, m_slots, kClient);
    EXPECT_EQ(PictureAt(scene, 2), nullptr);
    // The background plus all slots but one: 1 + kSlotCount - 1.
    EXPECT_EQ(scene.pictures.size(), static_cast<size_t>(kSlotCount));
    ASSERT_EQ(scene.texts.size(), 6u);
    EXPECT_EQ(scene.texts[2].text, "Label 2");
}

}  // namespace
