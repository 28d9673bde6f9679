#!/usr/bin/env python3
"""Writes an X window dump (xwd, ZPixmap, 24 or 32 bits a pixel) as a PNG,
or tells whether two dumps hold the same pixels in a rectangle.

    xwd2png.py DUMP.xwd OUT.png
    xwd2png.py --same A.xwd B.xwd X0 Y0 X1 Y1    (status 0: the same)

Only the standard library: the PNG is written by hand through zlib.
"""
import struct
import sys
import zlib


def read_dump(path):
    with open(path, "rb") as f:
        data = f.read()
    header_size, = struct.unpack(">I", data[:4])
    fields = struct.unpack(">25I", data[:100])
    (_, version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb,
     _entries, ncolors, _ww, _wh, _wx, _wy, _border) = fields
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"{path}: not a 24- or 32-bit ZPixmap dump")
    pixels = data[header_size + 12 * ncolors:]
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift_of(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    shifts = [shift_of(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        rgb = bytearray(3 * width)
        if step == 4 and order == "little" and shifts == [16, 8, 0]:
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
        else:
            for x in range(width):
                value = int.from_bytes(line[x * step:x * step + step], order)
                rgb[3 * x:3 * x + 3] = bytes((value >> s) & 0xFF for s in shifts)
        rows.append(b"\0" + bytes(rgb))  # filter type 0 before each row
    return width, height, b"".join(rows)


def write_png(path, width, height, raw):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def same_in(a_path, b_path, x0, y0, x1, y1):
    wa, ha, a = read_dump(a_path)
    wb, hb, b = read_dump(b_path)
    if (wa, ha) != (wb, hb):
        return False
    stride = 1 + 3 * wa
    x0, x1 = max(0, x0), min(wa, x1)
    for y in range(max(0, y0), min(ha, y1)):
        row = y * stride + 1
        if a[row + 3 * x0:row + 3 * x1] != b[row + 3 * x0:row + 3 * x1]:
            return False
    return True


if __name__ == "__main__":
    if len(sys.argv) == 8 and sys.argv[1] == "--same":
        box = [int(v) for v in sys.argv[4:8]]
        sys.exit(0 if same_in(sys.argv[2], sys.argv[3], *box) else 1)
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    w, h, raw = read_dump(sys.argv[1])
    write_png(sys.argv[2], w, h, raw)
