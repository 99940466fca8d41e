// The program icon: the mark on a dark tile, opaque, in the seven sizes the program ships.
#ifndef VELORIN_ART_ICON_H
#define VELORIN_ART_ICON_H

#include <QImage>
#include <array>

namespace art {

inline constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 96, 128};

QImage drawIcon(int size);

}  // namespace art

#endif
