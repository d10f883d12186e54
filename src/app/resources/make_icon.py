#!/usr/bin/env python3
"""Writes mavo_hosts.ico: the program's icon in 32x32 and 16x16, 32-bit colour with alpha.

The picture: a blue rounded tile with a white sheet of ruled lines and a red stop bar, for a
hosts file that blocks servers. Run it again only to change the picture; the .ico is checked in.
"""
import struct
import sys


def pixel(size, x, y):
    s = size / 32.0
    inside = lambda x0, y0, x1, y1: x0 * s <= x < x1 * s and y0 * s <= y < y1 * s
    # Rounded tile: cut the four corners.
    r = 5 * s
    cx = min(max(x + 0.5, r), size - r)
    cy = min(max(y + 0.5, r), size - r)
    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    if inside(7, 5, 25, 27):
        if inside(9, 19, 23, 23):
            return (0x20, 0x30, 0xD0, 0xFF)  # red stop bar (BGRA)
        for top in (8, 12, 16):
            if inside(10, top, 22, top + 2 if size >= 32 else top + 1.5):
                return (0x90, 0x70, 0x50, 0xFF)  # ruled lines
        return (0xFF, 0xFF, 0xFF, 0xFF)
    return (0xC8, 0x78, 0x1E, 0xFF)  # blue tile


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        rows.append(b"".join(bytes(pixel(size, x, y)) for x in range(size)))
    mask_row = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_row * size)  # alpha decides; the AND mask shows everything
    return header + b"".join(rows) + mask


def main(path):
    images = [image(32), image(16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "mavo_hosts.ico")
