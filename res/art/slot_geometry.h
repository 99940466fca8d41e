// Where the window puts its label boxes and buttons (client pixels of the 600 x 400 picture),
// and which key of the remote each label box names. Copied from the window's slot table:
// the pictures must agree with it, the window draws the boxes on top of them.
#ifndef VELORIN_ART_SLOT_GEOMETRY_H
#define VELORIN_ART_SLOT_GEOMETRY_H

#include <QRect>
#include <array>

namespace art {

constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 400;

// Bands of the model pictures (inclusive rows).
constexpr int kHeaderLastRow = 41;
constexpr int kFieldFirstRow = 43;
constexpr int kFieldLastRow = 363;
constexpr int kLightLineRow = 364;
constexpr int kFooterFirstRow = 365;

enum class RemoteKey { RingUpper, RingRight, RingLower, RingLeft, BelowLeft, BelowRight };

struct LabelBox {
    QRect area;        // left, top and the size of the box bitmap
    RemoteKey key;     // the key of the remote this box names
};

constexpr QSize kKeyBoxSize(182, 31);
constexpr QSize kButtonSize(151, 28);

// Index order is the order of the keys in the remote's data.
inline const std::array<LabelBox, 6> kLabelBoxes{{
    {QRect(375, 160, 182, 31), RemoteKey::RingLower},
    {QRect(375, 92, 182, 31), RemoteKey::RingRight},
    {QRect(25, 160, 182, 31), RemoteKey::RingLeft},
    {QRect(25, 92, 182, 31), RemoteKey::RingUpper},
    {QRect(375, 228, 182, 31), RemoteKey::BelowRight},
    {QRect(25, 228, 182, 31), RemoteKey::BelowLeft},
}};

// The three buttons: restore defaults, load, save.
inline const std::array<QRect, 3> kButtons{{
    QRect(33, 368, 151, 28),
    QRect(222, 368, 151, 28),
    QRect(407, 368, 151, 28),
}};

}  // namespace art

#endif
