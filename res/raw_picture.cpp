#include "res/raw_picture.h"

#include <cstring>

namespace {

uint32_t ReadLittleEndian32(const uint8_t *bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace

bool ParseRawPicture(const uint8_t *bytes, size_t size, RawPicture &picture)
{
    picture = RawPicture{};
    if (!bytes || size < kRawHeaderSize || std::memcmp(bytes + kRawMagicOffset, "VRAW", 4) != 0) return false;
    const uint32_t width = ReadLittleEndian32(bytes + kRawWidthOffset);
    const uint32_t height = ReadLittleEndian32(bytes + kRawHeightOffset);
    if (width == 0 || height == 0 || width > kRawMaxSide || height > kRawMaxSide) return false;
    if (size - kRawHeaderSize != size_t{width} * height * kRawBytesPerPixel) return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.hasAlpha = (ReadLittleEndian32(bytes + kRawFlagsOffset) & kRawFlagAlpha) != 0;
    picture.pixels = bytes + kRawHeaderSize;
    return true;
}
