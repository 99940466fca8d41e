// The pictures as the build stores them, ready to draw (res/make_raw_picture.py
// writes them from the artwork's PNG files): a 16-byte header, then one
// premultiplied 0xAARRGGBB word per pixel, little-endian, rows top to bottom.
// That is the memory layout of Qt's ARGB32_Premultiplied images and of
// Windows' 32-bit top-down DIBs, so drawing needs no decoding.
#ifndef VELORIN_RAW_PICTURE_H
#define VELORIN_RAW_PICTURE_H

#include <cstddef>
#include <cstdint>

constexpr size_t kRawMagicOffset = 0;  // "VRAW"
constexpr size_t kRawWidthOffset = 4;  // uint32, little-endian
constexpr size_t kRawHeightOffset = 8;  // uint32, little-endian
constexpr size_t kRawFlagsOffset = 12;  // uint32, little-endian
constexpr uint32_t kRawFlagAlpha = 1;  // some pixels are not opaque
constexpr size_t kRawHeaderSize = 16;
constexpr size_t kRawBytesPerPixel = 4;
// No picture of the program comes near it; a larger one is a broken header.
constexpr uint32_t kRawMaxSide = 4096;

struct RawPicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // kRawFlagAlpha: otherwise every pixel is opaque
    const uint8_t *pixels = nullptr;  // width * height words, inside the stored bytes
};

// Reads a stored picture; false (and an empty picture) unless the magic is
// right, the sizes are between 1 and kRawMaxSide and exactly their pixels follow.
bool ParseRawPicture(const uint8_t *bytes, size_t size, RawPicture &picture);

// The same checks on the header alone (kRawHeaderSize bytes) of a stored
// picture of `storedSize` bytes in all, for a reader that fetches the pixels
// itself: the picture's size and flags, its pixels left null.
bool ParseRawPictureHeader(const uint8_t *header, size_t storedSize, RawPicture &picture);

#endif
