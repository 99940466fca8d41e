#!/usr/bin/env python3
"""Turns a PNG picture into the form the program draws without decoding: a
16-byte header, then the pixels as premultiplied 32-bit BGRA words (one
0xAARRGGBB word per pixel, little-endian, rows top to bottom), as Qt's
ARGB32_Premultiplied images and Windows' 32-bit DIBs hold them. The PNG
(written by res/art) stays the source; this runs at build time.
Takes 8-bit RGB and RGBA, not interlaced (what the artwork generator writes).
Usage: make_raw_picture.py OUT.bgra IN.png"""
import struct
import sys
import zlib

# The header (res/include/res/raw_picture.h reads it).
MAGIC = b"VRAW"
MAGIC_OFFSET = 0
WIDTH_OFFSET = 4  # uint32, little-endian
HEIGHT_OFFSET = 8  # uint32, little-endian
FLAGS_OFFSET = 12  # uint32, little-endian
FLAG_ALPHA = 1  # some pixels are not opaque
HEADER_SIZE = 16

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
COLOUR_RGB = 2
COLOUR_RGBA = 6


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != PNG_SIGNATURE:
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (COLOUR_RGB, COLOUR_RGBA) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == COLOUR_RGB else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                raise ValueError(f"{path}: unknown row filter {kind}")
        rows.append(line)
        previous = line
    return width, height, channels, rows


def to_bgra(width, channels, rows):
    out = bytearray()
    for line in rows:
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            # Premultiplied as Qt rounds it: c * a / 255.
            out += bytes(((b * a + 127) // 255, (g * a + 127) // 255, (r * a + 127) // 255, a))
    return out


def main(out_path, png_path):
    width, height, channels, rows = read_png(png_path)
    header = bytearray(HEADER_SIZE)
    header[MAGIC_OFFSET:MAGIC_OFFSET + 4] = MAGIC
    struct.pack_into("<I", header, WIDTH_OFFSET, width)
    struct.pack_into("<I", header, HEIGHT_OFFSET, height)
    pixels = to_bgra(width, channels, rows)
    opaque = all(pixels[i] == 255 for i in range(3, len(pixels), 4))
    struct.pack_into("<I", header, FLAGS_OFFSET, 0 if opaque else FLAG_ALPHA)
    with open(out_path, "wb") as out:
        out.write(bytes(header) + pixels)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
