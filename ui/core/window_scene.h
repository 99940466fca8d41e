// What the main window shows, as pictures and texts at rectangles in drawing
// order: the remote's picture, the slot pictures (pressed or not), the six
// labels, or the no-device text. Each platform's window draws this one list,
// so the layout and its rules exist once. Fonts are named by their role; the
// window owns the fonts themselves.
#ifndef VELORIN_WINDOW_SCENE_H
#define VELORIN_WINDOW_SCENE_H

#include "key_slots.h"
#include "win32_names.h"  // RECT

#include <cstdint>
#include <string>
#include <vector>

enum class SceneFont {
    Label,  // a key's combination in its box (18-pixel cell)
    Message,  // the no-device text (30-pixel cell)
};

// The font's character cell in pixels (ascent + descent), as a positive font
// height asks for; the face is "MS Shell Dlg" or the platform's sans-serif.
constexpr int SceneFontCellHeight(SceneFont font)
{
    return font == SceneFont::Label ? 18 : 30;
}

struct ScenePicture {
    // The picture's resource id (a background, or a slot's normal or pressed picture).
    uint32_t bitmapId;
    // The slot picture as the window loaded it; null for the background, which
    // the window keeps itself (LoadBackground).
    const SlotBitmap *slotBitmap;
    int32_t left, top;
};

// One line of black text centred in `rect` and cut at its edges, never elided.
struct SceneText {
    std::string text;
    RECT rect;
    SceneFont font;
};

struct Scene {
    std::vector<ScenePicture> pictures;  // drawn first, in this order
    std::vector<SceneText> texts;  // then these
};

// The scene of the main window for a display state (DISPLAY_PX10, DISPLAY_PX20
// or DISPLAY_NO_DEVICE) over the slot table, in a client area of `client`.
// A slot whose picture is not loaded is left out; its label is not. A key
// slot whose bit is set in `flashingSlots` (bit n: slot n) is drawn with its
// pressed picture while it answers a key of the remote.
Scene DescribeMainWindow(int displayState, const std::array<KeySlot, kSlotCount> &slots, RECT client,
                         uint8_t flashingSlots = 0);

#endif
