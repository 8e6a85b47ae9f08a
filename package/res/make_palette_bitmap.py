#!/usr/bin/env python3
"""Draws the component's 24 x 24, 16-colour palette picture and writes it as a BMP file.

The picture: a small form with a title bar and two rows of controls, a dotted outline of the
same form grown larger, and a red arrow from one corner to the other. The bottom-left pixel
is the background, which a palette treats as transparent.

Usage: make_palette_bitmap.py OUT.bmp [--png PREVIEW.png]
"""
import struct
import sys
import zlib

# The 16 colours of the standard Windows palette, in index order (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INK = {".": 7, "k": 0, "n": 4, "w": 15, "g": 8, "b": 12, "r": 9, "c": 14}

PICTURE = [
    "........................",
    ".kkkkkkkkkkkkkg.g.g.g.g.",
    ".knnnnnnnnnnnk..........",
    ".knnnnnnnnwnwk........g.",
    ".kkkkkkkkkkkkk..........",
    ".kwwwwwwwwwwwk........g.",
    ".kwbbbwcccccwk..........",
    ".kwwwwwwwwwwwk........g.",
    ".kwbbbwcccccwk..........",
    ".kwwwwwwwwwwwk........g.",
    ".kwwwwwwwwwwwk..........",
    ".kkkkkkkkkkkkk........g.",
    "........................",
    ".g...........rr.......g.",
    "..............rr....r...",
    ".g.............rr...r.g.",
    "................rr..r...",
    ".g...............rr.r.g.",
    "..................rrr...",
    ".g.................rr.g.",
    "..............rrrrrrr...",
    ".g....................g.",
    "..g.g.g.g.g.g.g.g.g.g.g.",
    "........................",
]


def check(picture):
    assert len(picture) == 24, "24 rows"
    for row in picture:
        assert len(row) == 24, "24 columns: " + row
        assert set(row) <= set(INK), "unknown ink in " + row


def bmp(picture):
    """A bottom-up BITMAPINFOHEADER file, 4 bits per pixel, rows padded to 4 bytes."""
    rows = []
    for row in reversed(picture):
        indices = [INK[ch] for ch in row]
        packed = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, 24, 2))
        rows.append(packed + b"\0" * (-len(packed) % 4))
    pixels = b"".join(rows)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, 24, 24, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + info + colours + pixels


def png(picture, scale=8):
    """An enlarged RGB preview, to look at the drawing."""
    raw = b""
    for row in picture:
        line = b"".join(bytes(PALETTE[INK[ch]]) * scale for ch in row)
        raw += (b"\0" + line) * scale
    size = 24 * scale

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main(argv):
    check(PICTURE)
    with open(argv[1], "wb") as out:
        out.write(bmp(PICTURE))
    if len(argv) == 4 and argv[2] == "--png":
        with open(argv[3], "wb") as out:
            out.write(png(PICTURE))


if __name__ == "__main__":
    main(sys.argv)
