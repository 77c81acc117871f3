#!/usr/bin/env python3
"""Checks the window smoke test's pictures: 8-bit RGB/RGBA PNGs, no interlacing.

png_check.py colours FILE MIN       fails unless FILE has at least MIN distinct colours
png_check.py differ A B MIN_SHARE   fails unless at least MIN_SHARE of the pixels differ
png_check.py alike A B X0 Y0 X1 Y1 MAX_SHARE
                                    fails if more than MAX_SHARE of the pixels of the box
                                    (fractions of width and height) differ clearly between
                                    A and B; pictures of other sizes are compared at the
                                    same relative places
png_check.py moved A B X0 Y0 X1 Y1 MIN_SHARE
                                    fails unless at least MIN_SHARE of the pixels of the
                                    box (fractions of width and height) differ clearly
                                    between A and B (pictures of one size)
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: only 8-bit RGB/RGBA without interlacing is read here')
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, [row[x:x + 3] for row in rows for x in range(0, stride, bpp)]


def same_size_pair(path_a, path_b):
    """Both pictures' pixels, or None for them when their sizes differ."""
    wa, ha, a = read_png(path_a)
    wb, hb, b = read_png(path_b)
    if (wa, ha) != (wb, hb):
        print('the pictures differ in size')
        return wa, ha, None, None
    return wa, ha, a, b


def main():
    if sys.argv[1] == 'colours':
        _, _, pixels = read_png(sys.argv[2])
        count = len(set(pixels))
        print(f'{sys.argv[2]}: {count} distinct colours')
        return 0 if count >= int(sys.argv[3]) else 1
    if sys.argv[1] == 'differ':
        _, _, a, b = same_size_pair(sys.argv[2], sys.argv[3])
        if a is None:
            return 1
        share = sum(p != q for p, q in zip(a, b)) / len(a)
        print(f'{share:.1%} of the pixels changed')
        return 0 if share >= float(sys.argv[4]) else 1
    if sys.argv[1] == 'moved':
        wa, ha, a, b = same_size_pair(sys.argv[2], sys.argv[3])
        if a is None:
            return 1
        x0, y0, x1, y1 = (float(v) for v in sys.argv[4:8])
        box = [j * wa + i for j in range(int(y0 * ha), int(y1 * ha)) for i in range(int(x0 * wa), int(x1 * wa))]
        # clearly: by more than 48 in a channel, as 'alike' counts
        share = sum(max(abs(a[k][c] - b[k][c]) for c in range(3)) > 48 for k in box) / max(len(box), 1)
        print(f'{share:.1%} of the box changed clearly')
        return 0 if share >= float(sys.argv[8]) else 1
    if sys.argv[1] == 'alike':
        wa, ha, a = read_png(sys.argv[2])
        wb, hb, b = read_png(sys.argv[3])
        x0, y0, x1, y1 = (float(v) for v in sys.argv[4:8])
        differing = total = 0
        for j in range(int(y0 * ha), int(y1 * ha)):
            for i in range(int(x0 * wa), int(x1 * wa)):
                p = a[j * wa + i]
                q = b[min(hb - 1, j * hb // ha) * wb + min(wb - 1, i * wb // wa)]
                total += 1
                differing += max(abs(p[k] - q[k]) for k in range(3)) > 48
        share = differing / max(total, 1)
        print(f'{share:.1%} of the box differs')
        return 0 if share <= float(sys.argv[8]) else 1
    sys.exit(__doc__)


if __name__ == '__main__':
    sys.exit(main())
