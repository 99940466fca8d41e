/*
 * Builds the main window's drawing list from the display state and the slot table, drawing nothing
 * itself. With a remote shown, its background goes in first and the slot pictures land on top;
 * without one, the slots before SLOT_DEFAULTS are skipped and a message fills the client area.
 */
#include "window_scene.h"

#include "res/resource_ids.h"
#include "res/string_table.h"
#include "velorin_dlg_core.h"

namespace {

// A label is centred in its box moved 2 px right and down, so that it sits
// clear of the box's top-left shading.
constexpr int32_t kLabelOffset = 2;

bool ShowsRemote(int displayState)
{
    return displayState == DISPLAY_PX10 || displayState == DISPLAY_PX20;
}

}  // namespace

Scene DescribeMainWindow(int displayState, const std::array<KeySlot, kSlotCount> &slots, RECT client,
                         uint8_t flashingSlots)
{
    Scene scene;
    if (ShowsRemote(displayState)) {
        const uint32_t background = displayState == DISPLAY_PX10 ? IDB_BACKGROUND_PX10 : IDB_BACKGROUND_PX20;
        scene.pictures.push_back(ScenePicture{background, nullptr, 0, 0});
    }
    // The no-device view keeps only the three buttons.
    const int first = ShowsRemote(displayState) ? 0 : SLOT_DEFAULTS;
    for (int i = first; i < kSlotCount; ++i) {
        const KeySlot &slot = slots[static_cast<size_t>(i)];
        // Bit n stands for slot n, so 0x04 flashes slot 2; the kKeyCount test keeps the buttons
        // from flashing.
        const bool flashing = i < kKeyCount && (flashingSlots & (1u << i)) != 0;
        const bool pressedLook = slot.bPressed != 0 || flashing;
        // The scene only borrows this pointer, so the slot's picture must outlive the scene.
        const SlotBitmap *bitmap = (pressedLook ? slot.pPressedBitmap : slot.pBitmap).get();
        if (bitmap)
            scene.pictures.push_back(ScenePicture{pressedLook ? slot.nPressedBitmapId : slot.nBitmapId, bitmap,
                                                  slot.rcArea.left, slot.rcArea.top});
        if (slot.nKind == SLOT_KEY) {
            const RECT &area = slot.rcArea;
            // Both edges move together, so the size stays: left 10, right 110 become 12 and 112.
            scene.texts.push_back(SceneText{slot.strLabel,
                                            RECT{area.left + kLabelOffset, area.top + kLabelOffset,
                                                 area.right + kLabelOffset, area.bottom + kLabelOffset},
                                            SceneFont::Label});
        }
    }
    if (!ShowsRemote(displayState)) {
        // A std::string must not be built from null, so a null result becomes an empty text.
        const char *text = LoadResourceString(IDS_DEVICE_NOT_FOUND);
        scene.texts.push_back(SceneText{text ? text : "", client, SceneFont::Message});
    }
    return scene;
}
