#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Build tool: writes the program's icon, drawn in an XPM file of at most 16
colours, as a Windows icon (.ico) of one 4-bit image with its transparency
mask, so that the executable's icon resource is the image the program shows.
    xpmtoico.py INPUT.xpm OUTPUT.ico
"""
import struct
import sys

from xpm import read_xpm, rgba


def write_ico(path, width, height, colours, rows):
    opaque = [key for key, value in colours.items() if value.lower() != "none"]
    if len(opaque) > 16:
        sys.exit(f"{path}: {len(opaque)} colours do not fit a 16-colour icon")
    palette = [(0, 0, 0)] * 16
    index = {}
    for i, key in enumerate(opaque):
        palette[i] = rgba(colours[key])[:3]
        index[key] = i

    # Bitmap rows run bottom-up and are padded to four bytes.
    pixels = b""
    mask = b""
    for row in reversed(rows):
        nibbles = [index.get(key, 0) for key in row]
        line = bytes((nibbles[x] << 4) | nibbles[x + 1] for x in range(0, width, 2))
        pixels += line + b"\0" * (-len(line) % 4)
        bits = "".join("0" if key in index else "1" for key in row)
        line = int(bits, 2).to_bytes(width // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)

    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0,
                         len(pixels) + len(mask), 0, 0, 16, 0)
    colour_table = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colour_table + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} INPUT.xpm OUTPUT.ico")
    write_ico(sys.argv[2], *read_xpm(sys.argv[1]))
