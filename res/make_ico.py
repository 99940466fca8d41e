#!/usr/bin/env python3
"""Joins PNG pictures into one Windows icon file (each entry stored as PNG).
Usage: make_ico.py OUT.ico IN.png..."""
import struct
import sys

ICONDIR_SIZE = 6
ICONDIRENTRY_SIZE = 16
PNG_WIDTH_OFFSET = 16  # in the IHDR chunk: width, then height, 4 bytes each


def main(out_path, png_paths):
    pictures = [open(path, "rb").read() for path in png_paths]
    offset = ICONDIR_SIZE + ICONDIRENTRY_SIZE * len(pictures)
    header = struct.pack("<HHH", 0, 1, len(pictures))  # reserved, type 1 = icon, count
    entries = b""
    for data in pictures:
        width, height = struct.unpack(">II", data[PNG_WIDTH_OFFSET:PNG_WIDTH_OFFSET + 8])
        # 0 stands for 256 and more; planes 1, 32 bits per pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out_path, "wb") as out:
        out.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
