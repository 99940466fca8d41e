/*
 * Validates a raw picture's header against its stored size, then points at the pixels behind it
 * without copying, so the caller's bytes must outlive the picture.
 */
#include "res/raw_picture.h"

#include <cstring>

namespace {

uint32_t ReadLittleEndian32(const uint8_t *bytes)
{
    // Assembled byte by byte, so host byte order and alignment don't matter: 02 01 00 00 gives
    // 258.
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace

bool ParseRawPictureHeader(const uint8_t *header, size_t storedSize, RawPicture &picture)
{
    // Reset first, so a failed parse leaves no values from an earlier picture.
    picture = RawPicture{};
    if (!header || storedSize < kRawHeaderSize || std::memcmp(header + kRawMagicOffset, "VRAW", 4) != 0) return false;
    const uint32_t width = ReadLittleEndian32(header + kRawWidthOffset);
    const uint32_t height = ReadLittleEndian32(header + kRawHeightOffset);
    if (width == 0 || height == 0 || width > kRawMaxSide || height > kRawMaxSide) return false;
    // The size must match exactly, so both truncated data and trailing bytes are refused. The
    // subtraction can't wrap, because a shorter input has already returned.
    if (storedSize - kRawHeaderSize != size_t{width} * height * kRawBytesPerPixel) return false;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.hasAlpha = (ReadLittleEndian32(header + kRawFlagsOffset) & kRawFlagAlpha) != 0;
    return true;
}

bool ParseRawPicture(const uint8_t *bytes, size_t size, RawPicture &picture)
{
    if (!ParseRawPictureHeader(bytes, size, picture)) return false;
    picture.pixels = bytes + kRawHeaderSize;
    return true;
}
