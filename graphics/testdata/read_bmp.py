"""Prints the pixels of an uncompressed 24-bit or 32-bit BMP file, top row first: one line per
row of "r,g,b" texts (32-bit: "r,g,b,a") separated by blanks. Reads the file by the BMP layout alone, with no code of the
system under test."""
import struct
import sys

with open(sys.argv[1], "rb") as f:
    data = f.read()
if data[:2] != b"BM":
    sys.exit("not a BMP file")
offset = struct.unpack_from("<I", data, 10)[0]
size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
if bits not in (24, 32) or compression != 0:
    sys.exit("not uncompressed 24-bit or 32-bit")
pixel_bytes = bits // 8
stride = (width * pixel_bytes + 3) // 4 * 4
rows = abs(height)
for y in range(rows):
    stored = rows - 1 - y if height > 0 else y
    start = offset + stored * stride
    line = []
    for x in range(width):
        pixel = data[start + pixel_bytes * x : start + pixel_bytes * (x + 1)]
        line.append(",".join("%d" % v for v in (pixel[2], pixel[1], pixel[0]) + tuple(pixel[3:])))
    print(" ".join(line))
