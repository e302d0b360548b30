#!/usr/bin/env python3
"""Draws the web app's icons: a grass block seen from above a corner, on the sky of the game.

    scripts/make-web-icons.py OUTPUT_DIR

Writes icon-192.png and icon-512.png (the block fills most of the square) and
icon-maskable-512.png (the block inside the middle 80%, which every launcher's mask keeps).
Only the standard library: the PNG is written by hand.
"""
import os
import struct
import sys
import zlib

SKY_TOP = (0x6F, 0xA8, 0xE8)
SKY_BOTTOM = (0xC9, 0xE3, 0xF7)
GRASS = (0x5C, 0xB8, 0x4A)
DIRT = (0x8B, 0x5E, 0x3C)
RIM = (0x1E, 0x2A, 0x1C)


def png(path, size, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * size * 3:(y + 1) * size * 3]) for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def speckle(x, y):
    # A fixed scatter of lighter and darker texels, as the block textures have.
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return 0.9 + 0.2 * ((h & 0xFF) / 255.0)


def draw(size, fill):
    """The block's half-width is `fill` of the icon's half-size."""
    px = bytearray(size * size * 3)
    c = size / 2.0
    r = c * fill  # half the block's width
    h = r * 0.5   # half the top face's height: the corner view
    top_y = c - r * 1.0  # the top face's upper corner
    texel = max(1.0, r / 8.0)
    for y in range(size):
        t = y / (size - 1)
        sky = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))
        for x in range(size):
            dx, col = x + 0.5 - c, None
            py = y + 0.5
            # The top face: a rhombus with corners (c, top), (c+r, top+h), (c, top+2h), (c-r, top+h).
            u = abs(dx) / r + abs(py - (top_y + h)) / h
            if u <= 1.0:
                k = speckle(int((dx + r) / texel), int((py - top_y) / texel))
                col = shade(GRASS, 1.05 * k)
                if u > 0.96:
                    col = RIM
            else:
                # The two sides hang 2h below the top face's lower edges.
                below = py - (top_y + h + h * (1 - abs(dx) / r)) if abs(dx) <= r else -1
                if 0 <= below <= 2 * h * 1.0 + 0.0 and abs(dx) <= r:
                    left = dx < 0
                    k = speckle(int((dx + r) / texel), int(below / texel) + 40)
                    band = below < h * 0.45
                    base = GRASS if band else DIRT
                    col = shade(base, (0.82 if left else 0.62) * k)
                    if abs(dx) > r * 0.97 or abs(dx) < r * 0.015 or below > 2 * h * 0.97:
                        col = RIM
            i = (y * size + x) * 3
            px[i:i + 3] = bytes(col if col else sky)
    return px


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, fill in (("icon-192.png", 192, 0.72), ("icon-512.png", 512, 0.72),
                             ("icon-maskable-512.png", 512, 0.52)):
        png(os.path.join(out, name), size, draw(size, fill))
    return 0


if __name__ == "__main__":
    sys.exit(main())
