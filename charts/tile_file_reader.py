#!/usr/bin/env python3
"""Reads tile files (".zkv") without the program's code, from their documented layout alone
(docs/charts.md, "Tile files"), so that a layout or byte-order slip on the writing side shows.

Usage: tile_file_reader.py FILE...

Prints one line per file:
  tile NAME FOLDER PROJECTION WEST NORTH EAST SOUTH MODE images W1xH1/P1 W2xH2/P2 ...
(NAME the file's title, MODE the attribute block's text, Wi x Hi the image sizes as stored and
Pi the piece grid "columns*rows").
Exits with "error FILE: TEXT" and status 1 when a file breaks a rule of the layout: the container
header "ZK" version 2; the 1072-byte tile header at 8; an image block of kind 6 whose image
headers and piece descriptors lie inside it; pieces of at most 640 pixels a side that tile their
image; JPEG data (compression 4) under 491520 bytes, beginning with a JPEG marker, at the
positions given and inside the file; an attribute block of kind 7 holding one padded string.
One piece of each file (the largest) is decoded with djpeg, which must give its size.
"""
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HEADER = 8
TILE_HEADER = 1072
JPEG_LIMIT = 491520
LARGEST_PIECE = 640


class Failure(Exception):
    pass


def check(path):
    """The file's line and its largest piece (name, position, size, JPEG bytes), None without one."""
    data = open(path, "rb").read()
    name = os.path.basename(path)

    def fail(text):
        raise Failure("error %s: %s" % (name, text))

    def unpack(fmt, at):
        size = struct.calcsize(fmt)
        if at < 0 or at + size > len(data):
            fail("read of %d bytes at %d outside the file" % (size, at))
        return struct.unpack_from(fmt, data, at)

    signature, version = unpack("<2sH", 0)
    if signature != b"ZK" or version != 2:
        fail("container header %r %d" % (signature, version))
    folder, tag, projection, west, north, east, south = unpack("<8s6sHiiii", HEADER)
    block, block_length, attributes, attributes_length = unpack("<IIII", HEADER + 32)
    folder = folder.rstrip(b"\0").decode("latin-1")
    if block == 0xFFFFFFFF or block_length < 16 or block + block_length > len(data):
        fail("image block at %d of %d bytes" % (block, block_length))
    if block < HEADER + TILE_HEADER:
        fail("image block inside the tile header")
    minus_one, zero, kind, count = unpack("<iiii", block)
    if (minus_one, zero, kind) != (-1, 0, 6):
        fail("image block head %d %d %d" % (minus_one, zero, kind))
    if count < 0 or 16 + 16 * count > block_length:
        fail("image count %d" % count)
    block_end = block + block_length
    images = []
    largest = None
    for i in range(count):
        entry = block + 16 + 16 * i
        width, height, pieces, offset = unpack("<iiii", entry)
        rows = abs(height)
        if width <= 0 or rows == 0 or pieces <= 0:
            fail("image %d: %d x %d with %d pieces" % (i, width, height, pieces))
        xs, ys, area = set(), set(), 0
        for k in range(pieces):
            descriptor = entry + offset + 52 * k
            if descriptor < block + 16 + 16 * count or descriptor + 52 > block_end:
                fail("image %d piece %d: descriptor outside the image block" % (i, k))
            x, y, position = unpack("<iii", descriptor)
            (size40, w, h, planes, bits, compression, image_size, _, _, _, _) = unpack("<IiiHHIIiiII", descriptor + 12)
            if size40 != 40 or compression != 4 or bits != 0:
                fail("image %d piece %d: header %d, bit count %d, compression %d" % (i, k, size40, bits, compression))
            if not (0 < w <= LARGEST_PIECE and 0 < h <= LARGEST_PIECE) or x < 0 or y < 0 or x + w > width or y + h > rows:
                fail("image %d piece %d: %d x %d at (%d, %d)" % (i, k, w, h, x, y))
            if not (0 < image_size < JPEG_LIMIT) or position < block_end or position + image_size > len(data):
                fail("image %d piece %d: %d bytes of JPEG at %d" % (i, k, image_size, position))
            if data[position:position + 2] != b"\xff\xd8":
                fail("image %d piece %d: no JPEG marker at %d" % (i, k, position))
            xs.add(x)
            ys.add(y)
            area += w * h
            if largest is None or image_size > largest[2]:
                largest = (position, (w, h), image_size)
        if area != width * rows or len(xs) * len(ys) != pieces:
            fail("image %d: pieces do not tile %d x %d" % (i, width, rows))
        images.append("%dx%d/%d*%d" % (width, height, len(xs), len(ys)))
    mode = ""
    if attributes != 0xFFFFFFFF:
        previous, previous_length, kind, length = unpack("<iiii", attributes)
        if kind != 7 or length % 4 != 0 or 16 + length > attributes_length:
            fail("attribute block kind %d, string of %d in %d bytes" % (kind, length, attributes_length))
        mode = data[attributes + 16:attributes + 16 + length].rstrip(b"\0").decode("latin-1")
    piece = None
    if largest:
        position, size, image_size = largest
        piece = (name, position, size, data[position:position + image_size])
    line = "tile %s %s %d %d %d %d %d %s images %s" % (os.path.splitext(name)[0], folder, projection, west,
                                                    north, east, south, mode.replace(" ", "_"), " ".join(images))
    return line, piece


def decoding_error(piece):
    """None when djpeg decodes the piece to its size, else the error line."""
    if piece is None:
        return None
    name, position, size, jpeg = piece
    decoded = subprocess.run(["djpeg", "-pnm"], input=jpeg, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    fields = decoded.stdout.split(None, 3)
    if decoded.returncode != 0 or len(fields) < 3 or (int(fields[1]), int(fields[2])) != size:
        return "error %s: djpeg could not decode the piece at %d to %d x %d" % (name, position, size[0], size[1])
    return None


def main(paths):
    checked, failure = [], None
    for path in paths:
        try:
            checked.append(check(path))
        except Failure as error:
            failure = str(error)
            break
    # The pieces are decoded side by side (a djpeg each is most of the time); what is printed is
    # what a file-by-file reading prints: the lines in order up to the first error, then it.
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        errors = list(pool.map(decoding_error, [piece for _, piece in checked]))
    for (line, _), error in zip(checked, errors):
        if error:
            print(error)
            sys.exit(1)
        print(line)
    if failure:
        print(failure)
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv[1:])
