#!/usr/bin/env python3
"""Walks a tree of drawing-entity records in a block file from the documented layout alone
(docs/drawing.md) and prints one line per record and per command block, depth first, then
whether every record and block lay where the writing order puts it (each right after the one
before, the last ending the file). Arguments: the file and the position of the root's link."""
import struct
import sys

NONE = 0xFFFFFFFF


def show(value):
    return "none" if value == NONE else str(value)


def main(path, root_link):
    data = open(path, "rb").read()
    spans = []
    out = []

    def walk(link_at, depth):
        link_type, link_length, at = struct.unpack_from("<HHI", data, link_at)
        while at != NONE:
            if (link_type, link_length) != (14, 52):
                raise ValueError("record link %d %d" % (link_type, link_length))
            record = data[at:at + 52]
            if len(record) != 52:
                raise ValueError("record cut at %d" % at)
            n_type, n_len, n_pos, c_type, c_len, c_pos = struct.unpack_from("<HHIHHI", record, 0)
            cmd_pos, cmd_len, att_pos, att_len = struct.unpack_from("<IIII", record, 16)
            s1 = struct.unpack_from("<HI", record, 32)
            s2 = struct.unpack_from("<HI", record, 38)
            kind, reserved = struct.unpack_from("<II", record, 44)
            out.append("%s%d kind %d reserved %d next %d/%d/%s child %d/%d/%s commands %s/%d attributes %s/%d strings %d/%s %d/%s" % (
                "  " * depth, at, kind, reserved, n_type, n_len, show(n_pos), c_type, c_len, show(c_pos),
                show(cmd_pos), cmd_len, show(att_pos), att_len, s1[0], show(s1[1]), s2[0], show(s2[1])))
            spans.append((at, 52))
            block, length = cmd_pos, cmd_len
            while block != NONE:
                older_pos, older_len, block_type = struct.unpack_from("<IIi", data, block)
                codes = []
                offset = block + 12
                while offset < block + length:
                    code, size = struct.unpack_from("<ii", data, offset)
                    codes.append(str(code))
                    offset += size
                if offset != block + length:
                    raise ValueError("records overrun block at %d" % block)
                out.append("%s  block %d %d older %s/%d type %d | %s" % (
                    "  " * depth, block, length, show(older_pos), older_len, block_type, " ".join(codes)))
                spans.append((block, length))
                block, length = older_pos, older_len
            if att_pos != NONE:
                spans.append((att_pos, att_len))
            walk(at + 8, depth + 1)
            link_type, link_length, at = n_type, n_len, n_pos

    walk(root_link, 0)
    start = spans[0][0]
    ordered = all(spans[k][0] == spans[k - 1][0] + spans[k - 1][1] for k in range(1, len(spans)))
    ends_file = spans[-1][0] + spans[-1][1] == len(data)
    out.append("in order from %d: %s" % (start, "yes" if ordered and ends_file else "no"))
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
