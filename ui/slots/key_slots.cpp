/*
 * Builds the table of nine slots from the fixed areas, finds the slot under a point, and fills in
 * or drops the slots' pictures. All of it works on the one global table, where a slot's index is
 * also the index of its area in kSlotAreas. The slots hold no pictures until AssignSlotPictures
 * runs, and none again after ResetKeySlots.
 */
#include "key_slots.h"

#include "res/resource_ids.h"

#include <map>

namespace {

KeySlot MakeSlot(int slot, uint8_t kind, uint32_t bitmapId, uint32_t pressedBitmapId)
{
    return KeySlot{kind,         kSlotAreas[static_cast<size_t>(slot)], 0, bitmapId, pressedBitmapId, {}, {}, KeyCode{},
                   std::string()};
}

bool Contains(const RECT &rc, POINT pt)
{
    // Where two areas touch, a point on the shared edge belongs to just one of them.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

}  // namespace

// The fixed layout of the window (res/slot_layout.h) with each slot's kind and pictures.
std::array<KeySlot, kSlotCount> InitialKeySlots()
{
    return {{
        MakeSlot(0, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(1, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(2, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(3, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(4, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(5, SLOT_KEY, IDB_KEYBOX, IDB_KEYBOX_SELECTED),
        MakeSlot(SLOT_DEFAULTS, SLOT_BUTTON, IDB_DEFAULTS, IDB_DEFAULTS_PRESSED),
        MakeSlot(SLOT_LOAD, SLOT_BUTTON, IDB_LOAD, IDB_LOAD_PRESSED),
        MakeSlot(SLOT_SAVE, SLOT_BUTTON, IDB_SAVE, IDB_SAVE_PRESSED),
    }};
}

std::array<KeySlot, kSlotCount> g_KeySlots = InitialKeySlots();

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
    g_KeySlots = InitialKeySlots();  // the pictures held go with the old slots
}

void AssignSlotPictures(const std::function<SlotBitmapPtr(uint32_t id)> &load,
                        const std::function<SlotBitmapPtr(const SlotBitmap &loaded)> &share)
{
    // Keeps the first picture of an id for this call only. The slots hold what share returns, so
    // that must stay usable after this map is destroyed.
    std::map<uint32_t, SlotBitmapPtr> loaded;
    const auto pictureOf = [&](uint32_t id) {
        SlotBitmapPtr &first = loaded[id];
        // A null result is not remembered: the next slot with the same id calls load again.
        if (!first) first = load(id);
        return first ? share(*first) : SlotBitmapPtr(nullptr, SlotBitmapDeleter{});
    };
    for (KeySlot &slot : g_KeySlots) {
        slot.pBitmap = pictureOf(slot.nBitmapId);
        slot.pPressedBitmap = pictureOf(slot.nPressedBitmapId);
    }
}
