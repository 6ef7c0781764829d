#!/usr/bin/env python3
"""Reads the task files without the program's code, from their documented layout alone
(docs/tasks.md), so that a layout or byte-order slip on the writing side shows.

  task_files_reader.py store PATH
    header SIGNATURE VERSION
    template POSITION COUNT FLAGS NAME LABEL,LABEL,...
  task_files_reader.py write-store PATH NAME:FLAGS:LABEL,LABEL ...
    writes a store of those templates, in order (the writing side of the same layout)
  task_files_reader.py block PATH POSITION
    block TYPE WORD COUNT NAME16 FULLNAME
    point EASTING NORTHING LABEL NAME ORIENTATION RADIUS ANGLE SHAPE
Texts are shown in brackets, NUL padding removed. Exits with "error ..." and status 1 when the
file breaks a rule of the layout.
"""
import struct
import sys


def fail(text):
    print("error " + text)
    sys.exit(1)


def text(raw):
    return "[" + raw.split(b"\0", 1)[0].decode("utf-8") + "]"


def unpack(data, fmt, at):
    size = struct.calcsize(fmt)
    if at < 0 or at + size > len(data):
        fail("read of %d bytes at %d outside the file" % (size, at))
    return struct.unpack_from(fmt, data, at)


def store(data):
    signature, version = unpack(data, "<2sH", 0)
    print("header %s %d" % (signature.decode("ascii"), version))
    at = 8
    while at < len(data):
        kind, word, length, count, flags, name = unpack(data, "<HHiHH48s", at)
        count = struct.unpack("<h", struct.pack("<H", count))[0]
        if kind != 9 or word != 0 or length != -1:
            fail("template header at %d: %d %d %d" % (at, kind, word, length))
        if count <= 0:
            fail("template at %d has %d points" % (at, count))
        labels = [text(unpack(data, "8s", at + 60 + 8 * i)[0]) for i in range(count)]
        print("template %d %d %d %s %s" % (at, count, flags, text(name), ",".join(labels)))
        at += 60 + 8 * count


def block(data, position):
    kind, word, name_at, count, name = unpack(data, "<HHih16s", position)
    full = ""
    if name_at != -1:
        # A text block: id 13, its capacity and -1, then the text padded to the capacity.
        block_type, capacity, _ = unpack(data, "<HHi", name_at)
        if block_type != 13:
            fail("name block of type %d" % block_type)
        unpack(data, "%ds" % capacity, name_at + 8)
        full = data[name_at + 8:name_at + 8 + capacity].split(b"\0", 1)[0].decode("utf-8")
    print("block %d %d %d %s [%s]" % (kind, word, count, text(name), full))
    for i in range(count):
        e, n, label, pname, o, r, a, shape = unpack(data, "<dd8s24sdddi", position + 26 + 76 * i)
        print("point %.1f %.1f %s %s %.6f %.1f %.6f %d" % (e, n, text(label), text(pname), o, r, a, shape))


def write_store(path, templates):
    data = b"TK" + struct.pack("<HHBB", 1, 2, 3, 0)
    for entry in templates:
        name, flags, labels = entry.split(":")
        labels = labels.split(",")
        data += struct.pack("<HHihH48s", 9, 0, -1, len(labels), int(flags), name.encode("utf-8"))
        for label in labels:
            data += struct.pack("8s", label.encode("utf-8"))
    open(path, "wb").write(data)


if __name__ == "__main__":
    if sys.argv[1] == "write-store":
        write_store(sys.argv[2], sys.argv[3:])
        sys.exit(0)
    content = open(sys.argv[2], "rb").read()
    if sys.argv[1] == "store":
        store(content)
    else:
        block(content, int(sys.argv[3]))
