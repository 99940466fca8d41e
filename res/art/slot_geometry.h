// Where the window puts its label boxes and buttons (client pixels of the 600 x 400 picture),
// taken from the window's slot table (res/include/res/slot_layout.h): the pictures must agree with
// it, the window draws the boxes on top of them. Also which key of the remote each label
// box names.
#ifndef VELORIN_ART_SLOT_GEOMETRY_H
#define VELORIN_ART_SLOT_GEOMETRY_H

#include "res/slot_layout.h"

#include <QRect>
#include <array>
#include <cstddef>

namespace art {

constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 400;

// Bands of the model pictures (inclusive rows).
constexpr int kHeaderLastRow = 41;
constexpr int kFieldFirstRow = 43;
constexpr int kFieldLastRow = 363;
constexpr int kLightLineRow = 364;
constexpr int kFooterFirstRow = 365;

enum class RemoteKey {
    RingUpper,
    RingRight,
    RingLower,
    RingLeft,
    BelowLeft,
    BelowRight
};

struct LabelBox {
    QRect area;  // left, top and the size of the box bitmap
    RemoteKey key;  // the key of the remote this box names
};

// A slot's area (right and bottom exclusive) as a QRect.
constexpr QRect SlotRect(int slot)
{
    const RECT &area = kSlotAreas[static_cast<size_t>(slot)];
    return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

constexpr int kLabelBoxCount = SLOT_DEFAULTS;  // slots 0..5 are the key label boxes
constexpr QSize kKeyBoxSize = SlotRect(0).size();
constexpr QSize kButtonSize = SlotRect(SLOT_DEFAULTS).size();

// The key of the remote each label box names, in slot order (the order of the keys in
// the remote's data).
constexpr std::array<RemoteKey, kLabelBoxCount> kLabelBoxKeys{{
    RemoteKey::RingLower,
    RemoteKey::RingRight,
    RemoteKey::RingLeft,
    RemoteKey::RingUpper,
    RemoteKey::BelowRight,
    RemoteKey::BelowLeft,
}};

constexpr std::array<LabelBox, kLabelBoxCount> MakeLabelBoxes()
{
    std::array<LabelBox, kLabelBoxCount> boxes{};
    for (int slot = 0; slot < kLabelBoxCount; ++slot)
        boxes[static_cast<size_t>(slot)] = {SlotRect(slot), kLabelBoxKeys[static_cast<size_t>(slot)]};
    return boxes;
}

inline constexpr std::array<LabelBox, kLabelBoxCount> kLabelBoxes = MakeLabelBoxes();

// The three buttons: restore defaults, load, save.
inline constexpr std::array<QRect, 3> kButtons{{
    SlotRect(SLOT_DEFAULTS),
    SlotRect(SLOT_LOAD),
    SlotRect(SLOT_SAVE),
}};

}  // namespace art

#endif
