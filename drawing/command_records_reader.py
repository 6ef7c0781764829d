#!/usr/bin/env python3
"""Reads a file of drawing-command records, back to back, from the documented layout alone
(docs/drawing.md) and prints one line per record: the type code, the record length and the
values it holds. Used by the tests to check what the program writes."""
import struct
import sys


def points(data, at):
    """The packed point list at the offset: (points, offset after it)."""
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    result = []
    while len(result) < count:
        k, x, y = struct.unpack_from("<iii", data, at)
        at += 12
        if k < 1 or k > count - len(result):
            raise ValueError("bad run")
        result.append((x, y))
        for _ in range(k - 1):
            dx, dy = struct.unpack_from("<hh", data, at)
            at += 4
            x, y = x + dx, y + dy
            result.append((x, y))
    return result, at


def lines(data, at):
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    result = []
    for _ in range(count):
        (padded,) = struct.unpack_from("<I", data, at)
        text = data[at + 4:at + 4 + padded]
        result.append(text.split(b"\0", 1)[0].decode("utf-8"))
        at += 4 + padded
    return result, at


def image(data, at):
    length, kind, width, height = struct.unpack_from("<iiHH", data, at)
    form = "raw" if kind & 0x01000000 else "runs"
    return "image %s %d %d %d" % (form, width, height, length), at + length


def show(pairs):
    return " ".join("%d,%d" % p for p in pairs)


def main(path):
    data = open(path, "rb").read()
    at = 0
    while at < len(data):
        code, length = struct.unpack_from("<ii", data, at)
        words = lambda n: struct.unpack_from("<%di" % n, data, at + 8)
        if code == 101 or code == 301:
            body = show([words(2)])
        elif code == 102:
            w = words(4)
            body = show([w[0:2], w[2:4]])
        elif code in (103, 104):
            w = words(4)
            body = show([w[0:2], w[2:4]])
        elif code in (105, 106):
            w = words(6)
            body = show([w[0:2], w[2:4], w[4:6]])
        elif code == 107:
            x, y, radius = struct.unpack_from("<iid", data, at + 8)
            body = "%d,%d %r" % (x, y, radius)
        elif code in (201, 203):
            w = words(6)
            pts, _ = points(data, at + 32)
            body = "%d %d %s | %s" % (w[0], w[1], show([w[2:4], w[4:6]]), show(pts))
        elif code == 302:
            w = words(4)
            pts, end = points(data, at + 24)
            texts, end = lines(data, end)
            body = "%d %d %d %d | %s | %s" % (w[0], w[1], w[2], w[3], show(pts), "/".join(texts))
            if end - at < length:
                described, end = image(data, end)
                body += " | " + described
        else:
            raise ValueError("unknown code %d" % code)
        print("%d %d %s" % (code, length, body))
        at += length


if __name__ == "__main__":
    main(sys.argv[1])
