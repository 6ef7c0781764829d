#!/usr/bin/env python3
"""Reads a blocked file without the program's code, from its documented layout alone
(docs/block-file-format.md), so that a layout or byte-order slip on the writing side shows.

Prints one line per finding:
  header SIGNATURE VERSION MAJOR.MINOR.REVISION
  table SLOTS LENGTH FLAGS LAYOUT KEYCODE
  format NAME              (each block of the format chain at anchor 1, in chain order)
  block POSITION COUNT     (each record block, in chain order)
  tags T1,T2,...           (the first 32-bit value of every record, in chain order)
Exits with a message and status 1 when the file breaks a rule of the layout.
"""
import struct
import sys


def fail(text):
    print("error " + text)
    sys.exit(1)


def main(path):
    data = open(path, "rb").read()

    def unpack(fmt, at):
        size = struct.calcsize(fmt)
        if at < 0 or at + size > len(data):
            fail("read of %d bytes at %d outside the file" % (size, at))
        return struct.unpack_from(fmt, data, at)

    signature, version, major, minor, revision = unpack("<2sHHBB", 0)
    print("header %s %d %d.%d.%d" % (signature.decode("latin-1"), version, major, minor, revision))

    slots, length, reserved, flags, layout, spare1, spare2, anchors = unpack("<HHIIHiii", 8)
    key_code, head_length, first = unpack("<HHi", 8 + 26)
    if reserved != 0 or spare1 != -1 or spare2 != -1:
        fail("reserved header fields %d %d %d" % (reserved, spare1, spare2))
    block_length = 10 + slots * length
    if slots < 1 or length < 1 or block_length > 65535:
        fail("block shape %d x %d" % (slots, length))
    print("table %d %d %d %d %d" % (slots, length, flags, layout, key_code))

    if anchors != -1:
        links = [unpack("<ii", anchors + 8 * k) for k in range(8)]
        for k, (position, size) in enumerate(links):
            if k != 1 and (position, size) != (-1, 0):
                fail("anchor %d is %d %d" % (k, position, size))
        position, size = links[1]
        seen = set()
        while position != -1:
            if position in seen:
                fail("format chain loops at %d" % position)
            seen.add(position)
            next_position, next_size = unpack("<ii", position)
            kind, name_length = unpack("<iI", position + 8)
            name = data[position + 16:position + 16 + name_length].split(b"\0")[0]
            if kind == 1:
                print("format " + name.decode("latin-1"))
            position = next_position

    tags = []
    position, link_length, link_code = first, head_length, key_code
    seen = set()
    while position != -1:
        if position in seen:
            fail("block chain loops at %d" % position)
        seen.add(position)
        if link_length != block_length or link_code != key_code:
            fail("link to %d: code %d length %d" % (position, link_code, link_length))
        link_code, link_length, next_position = unpack("<HHi", position)
        (count,) = unpack("<H", position + 8)
        if count > slots:
            fail("count %d above %d slots at %d" % (count, slots, position))
        records = position + 10
        unpack("%ds" % (slots * length), records)
        if any(data[records + count * length:records + slots * length]):
            fail("free slots not zero at %d" % position)
        for i in range(count):
            tags.append(str(unpack("<i", records + i * length)[0]))
        print("block %d %d" % (position, count))
        if next_position == -1 and (link_code, link_length) != (0, 0):
            fail("last block's link %d %d" % (link_code, link_length))
        position = next_position
    print("tags " + ",".join(tags))


if __name__ == "__main__":
    main(sys.argv[1])
