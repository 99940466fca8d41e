#include "key_slots.h"

namespace {

constexpr uint32_t kKeyBoxBitmap = 131;
constexpr uint32_t kKeyBoxSelectedBitmap = 133;

KeySlot MakeSlot(uint8_t kind, RECT area, uint32_t bitmapId, uint32_t pressedBitmapId)
{
    return KeySlot{kind, area, 0, bitmapId, pressedBitmapId, nullptr, nullptr, KeyCode{}, std::string()};
}

// The fixed layout of the 600 x 400 window. The key slots follow the order of the
// keys in the remote's data, not the order on screen.
std::array<KeySlot, kSlotCount> InitialSlots()
{
    return {{
        MakeSlot(SLOT_KEY, {375, 160, 557, 191}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_KEY, {375, 92, 557, 123}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_KEY, {25, 160, 207, 191}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_KEY, {25, 92, 207, 123}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_KEY, {375, 228, 557, 259}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_KEY, {25, 228, 207, 259}, kKeyBoxBitmap, kKeyBoxSelectedBitmap),
        MakeSlot(SLOT_BUTTON, {33, 368, 184, 396}, 134, 135),
        MakeSlot(SLOT_BUTTON, {222, 368, 373, 396}, 136, 137),
        MakeSlot(SLOT_BUTTON, {407, 368, 558, 396}, 138, 139),
    }};
}

bool Contains(const RECT &rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

}  // namespace

std::array<KeySlot, kSlotCount> g_KeySlots = InitialSlots();

int HitTestSlot(POINT point)
{
    for (int i = 0; i < kSlotCount; ++i) {
        if (Contains(g_KeySlots[static_cast<size_t>(i)].rcArea, point)) {
            return i;
        }
    }
    return -1;
}

void ResetKeySlots()
{
    // The bitmap objects belong to the window, which deletes them; this only forgets them.
    g_KeySlots = InitialSlots();
}
