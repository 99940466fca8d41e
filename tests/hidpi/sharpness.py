#!/usr/bin/env python3
"""Compares a window's screenshot at 200 % with its screenshot at 100 % scaled up.

    sharpness.py SHOT_1X SHOT_2X [REPORT]

The 1x screenshot is scaled up by 2 as the system scales a program that does not
scale itself (bilinear, ImageMagick's Triangle filter). In each region of the
window (given in the design's pixels: the remote's outline, the header's and the
boxes' and buttons' texts) the 2x screenshot must hold clearly more edge energy
finer than a 1x pixel (fine_energy) than the scaled-up one: its edges are steeper
and its text finer. (A 1x screenshot pixel-doubled holds none: it is blocky, not
sharp.) And the
layout must be the same: brought down to 1x, each box and button of the 2x
screenshot matches the 1x one best where it lies, not a pixel off (compared
along each outline, where the box's edges are, clear of its text).
Exit status 0 when both hold, 1 otherwise, 2 on a bad picture.
"""
import subprocess
import sys

# Regions as (name, x, y, width, height) in the design's pixels of the 600 x 400 window.
EDGE_REGIONS = [
    ("remote outline", 240, 50, 120, 300),
    ("header text", 40, 4, 180, 36),
    ("model title", 380, 4, 200, 36),
]
TEXT_REGIONS = [
    ("first key's label", 381, 164, 170, 24),
    ("third key's label", 31, 164, 170, 24),
    ("restore defaults caption", 37, 371, 143, 22),
    ("save caption", 411, 371, 143, 22),
]
# The slot table's boxes and buttons (left, top, right, bottom).
LAYOUT_BOXES = [
    ("key box 1", 375, 160, 557, 191),
    ("key box 2", 375, 92, 557, 123),
    ("key box 3", 25, 160, 207, 191),
    ("key box 4", 25, 92, 207, 123),
    ("key box 5", 375, 228, 557, 259),
    ("key box 6", 25, 228, 207, 259),
    ("restore defaults", 33, 368, 184, 396),
    ("load", 222, 368, 373, 396),
    ("save", 407, 368, 558, 396),
]
# How much more edge energy the 2x screenshot must hold than the 1x one scaled up.
SHARPER_BY = 1.5
# How far the layout check looks for a better match, in the design's pixels.
SEARCH = 3


def grey(path, *resize):
    """The picture as rows of grey levels 0..255, resized by ImageMagick first if asked."""
    command = ["convert", path, *resize, "-colorspace", "Gray", "-depth", "8", "pgm:-"]
    data = subprocess.run(command, check=True, capture_output=True).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    if fields[0] != b"P5" or int(fields[3]) != 255:
        raise ValueError(f"{path}: not an 8-bit grey picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at:at + width * height]
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def fine_energy(rows, x, y, width, height):
    """Edge energy finer than a 1x pixel: the mean of the squared differences between
    the two pixels of every 2 x 2 block (x, y even), across and down. A 1x picture
    blown up holds none of it pixel-doubled and little of it smoothed; a picture
    drawn at 2x holds its edges' and letters' full steps there."""
    total = 0
    count = 0
    for j in range(y, y + height, 2):
        row, below = rows[j], rows[j + 1]
        for i in range(x, x + width, 2):
            dx = row[i + 1] - row[i]
            dy = below[i] - row[i]
            total += dx * dx + dy * dy
            count += 1
    return total / max(count, 1)


def ring(box, width):
    """The pixels within `width` of a box's outline, inside and out: its edges, not its text."""
    left, top, right, bottom = box
    for j in range(top - width, bottom + width):
        for i in range(left - width, right + width):
            inner = left + width <= i < right - width and top + width <= j < bottom - width
            if not inner:
                yield i, j


def difference(a, b, points, dx, dy):
    total = 0
    for i, j in points:
        total += abs(a[j][i] - b[j + dy][i + dx])
    return total / len(points)


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    once, twice = sys.argv[1], sys.argv[2]
    w1, h1, rows1 = grey(once)
    w2, h2, rows2 = grey(twice)
    lines = []
    ok = True
    if (w2, h2) != (2 * w1, 2 * h1) or (w1, h1) != (600, 400):
        print(f"FAIL: the screenshots are {w1}x{h1} and {w2}x{h2}, not 600x400 and 1200x800")
        return 1
    _, _, up = grey(once, "-filter", "Triangle", "-resize", "200%")
    _, _, down = grey(twice, "-filter", "Box", "-resize", "50%")

    lines.append("region | 1x scaled up | 2x | ratio")
    for name, x, y, w, h in EDGE_REGIONS + TEXT_REGIONS:
        scaled = fine_energy(up, 2 * x, 2 * y, 2 * w, 2 * h)
        sharp = fine_energy(rows2, 2 * x, 2 * y, 2 * w, 2 * h)
        ratio = sharp / scaled if scaled else 0.0
        good = scaled > 0 and ratio >= SHARPER_BY
        ok &= good
        lines.append(f"{name} | {scaled:.1f} | {sharp:.1f} | {ratio:.2f}{'' if good else '  <- not sharper'}")

    lines.append("")
    lines.append("box | difference where it lies | best offset")
    for name, left, top, right, bottom in LAYOUT_BOXES:
        points = [(i, j) for i, j in ring((left, top, right, bottom), SEARCH)
                  if SEARCH <= i < w1 - SEARCH and SEARCH <= j < h1 - SEARCH]
        here = difference(rows1, down, points, 0, 0)
        best = min(((difference(rows1, down, points, dx, dy), dx, dy)
                    for dx in range(-SEARCH, SEARCH + 1) for dy in range(-SEARCH, SEARCH + 1)))
        good = (best[1], best[2]) == (0, 0) or best[0] >= here
        ok &= good
        lines.append(f"{name} | {here:.2f} | {best[1]:+d},{best[2]:+d}{'' if good else '  <- moved'}")

    report = "\n".join(lines)
    print(report)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w") as out:
            out.write(report + "\n")
    print("PASS" if ok else "FAIL: the 2x screenshot is not sharper, or its layout moved")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
