#!/usr/bin/env python3
"""Draws the application icon, res/vsflip.ico: a television whose screen is
split between two colours (the two standards) with a two-way arrow across it.

Python's standard library only. The generated .ico is committed, so a build
never runs this; run it again only to change the picture:

    tools/icon/make-icon.py res/vsflip.ico
"""

import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
SUPERSAMPLE = 4  # sub-pixels per pixel and axis, for smooth edges

BODY = (52, 58, 72)
BODY_EDGE = (30, 33, 42)
NTSC_BLUE = (46, 124, 214)
PAL_AMBER = (238, 160, 40)
ARROW = (255, 255, 255)
FOOT = (90, 96, 110)


def rounded_rect(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def arrow(x, y):
    """A horizontal two-headed arrow through the screen's centre."""
    cy = 0.46
    shaft = 0.035
    head_len = 0.13
    head_half = 0.11
    left, right = 0.24, 0.76
    if left + head_len <= x <= right - head_len and abs(y - cy) <= shaft:
        return True
    # Left head: a triangle pointing left.
    if left <= x <= left + head_len and abs(y - cy) <= head_half * (x - left) / head_len:
        return True
    if right - head_len <= x <= right and abs(y - cy) <= head_half * (right - x) / head_len:
        return True
    return False


def colour_at(x, y):
    """Colour of the point (x, y) of the unit square, or None for transparent."""
    if arrow(x, y) and 0.15 <= y <= 0.77:
        return ARROW
    # Screen inside the body; the split runs from top right to bottom left.
    if rounded_rect(x, y, 0.14, 0.17, 0.86, 0.75, 0.06):
        return NTSC_BLUE if x + y < 1.0 - 0.08 else PAL_AMBER
    if rounded_rect(x, y, 0.04, 0.08, 0.96, 0.84, 0.12):
        inner = rounded_rect(x, y, 0.08, 0.12, 0.92, 0.80, 0.09)
        return BODY if inner else BODY_EDGE
    # Foot.
    if 0.80 <= y <= 0.93 and abs(x - 0.5) <= 0.20 - (y - 0.80) * -0.6:
        return FOOT
    return None


def render(size):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row.append((r // a, g // a, b // a, a * 255 // (n * n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib_image(size, rows):
    """A 32-bit BGRA device-independent bitmap with its AND mask, as icons of
    every Windows version read them."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def png_image(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-icon.py OUTPUT.ico")
    images = []
    for size in SIZES:
        rows = render(size)
        # The large image as PNG keeps the file small; the small ones as
        # bitmaps, which every loader reads.
        images.append((size, png_image(size, rows) if size >= 256 else dib_image(size, rows)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
