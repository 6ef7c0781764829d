#!/usr/bin/env python3
"""Writes layer files byte by byte from the published layout, independently of the program:
the 8-byte file header, the 46-byte layer header at 8, descriptor blocks (link, id, name,
payload), 52-byte entity records and attribute blocks (link, record type, fields).

usage: layer_file_fixtures.py FIXTURE PATH
"""
import struct
import sys

NONE = 0xFFFFFFFF


def string(text):
    data = text.encode() + b"\0"
    data += b"\0" * (-len(data) % 4)
    return struct.pack("<i", len(data)) + data


def strings(lines):
    return struct.pack("<i", len(lines)) + b"".join(string(line) for line in lines)


class Layer:
    def __init__(self, signature=b"LY", version=3, projection=1, count=0, name=None):
        self.data = bytearray(signature + struct.pack("<HHBB", version, 2, 3, 0))
        name_ref = struct.pack("<hi", 0, -1)
        self.data += struct.pack("<HHI", 0, 0, NONE) + struct.pack("<Ii", NONE, 0) + name_ref
        self.data += b"00000000" * 2 + struct.pack("<iHH", count, 0, projection)
        if name is not None:
            slot = (len(name) + 1 + 31) // 32 * 32
            at = self.append(name.encode().ljust(slot, b"\0"))
            self.data[24:30] = struct.pack("<hi", slot, at)

    def append(self, payload):
        at = len(self.data)
        self.data += payload
        return at

    def descriptor(self, kind, name, payload):
        """A block at the head of the descriptor chain (head at 16)."""
        block = self.data[16:24] + struct.pack("<i", kind) + string(name) + payload
        at = self.append(block)
        self.data[16:24] = struct.pack("<Ii", at, len(block))

    def format(self, name, fields):
        self.descriptor(1, name, b"".join(struct.pack("<i", n) + string(text) for n, text in fields))

    def attributes(self, blocks):
        """Attribute blocks, oldest first; returns the link to the newest."""
        link = struct.pack("<Ii", NONE, 0)
        for record_type, payload in blocks:
            block = link + struct.pack("<i", record_type) + payload
            link = struct.pack("<Ii", self.append(block), len(block))
        return link

    def record(self, kind, attributes=struct.pack("<Ii", NONE, 0), next_at=None, child_at=None):
        def ref(at):
            return struct.pack("<HHI", 14, 52, at) if at is not None else struct.pack("<HHI", 0, 0, NONE)
        return (ref(next_at) + ref(child_at) + struct.pack("<Ii", NONE, 0) + attributes +
                struct.pack("<HI", 0, NONE) * 2 + struct.pack("<II", kind, 0))

    def entity(self, kind, attributes=None, child_at=None):
        """Appends a record; returns its position."""
        args = {"child_at": child_at}
        if attributes is not None:
            args["attributes"] = attributes
        return self.append(self.record(kind, **args))

    def link_sibling(self, at, next_at):
        self.data[at:at + 8] = struct.pack("<HHI", 14, 52, next_at)

    def first(self, at):
        self.data[8:16] = struct.pack("<HHI", 14, 52, at)


ENTITY_FORMAT = [(3, "ID,9"), (4, "scale,10"), (5, "text,512"), (6, "state,5"), (101, "sublayer,5"),
                 (103, "modifier,5")]


def entity_fields(name, scale=(1, 50), text=(), state=0, sublayer=0, modifier=0):
    return (string(name) + struct.pack("<II", *scale) + strings(list(text)) +
            struct.pack("<iii", state, sublayer, modifier))


def build(fixture):
    if fixture == "fresh":
        return Layer(count=0, projection=1)
    if fixture == "named":
        return Layer(count=0, projection=1, name="backdrop")
    if fixture == "flight-signature":
        return Layer(signature=b"FI")
    if fixture in ("version2", "version4"):
        return Layer(version=int(fixture[-1]))
    if fixture == "unnamed-reference":
        layer = Layer(name="x")
        layer.data[24:30] = struct.pack("<hi", 32, -1)
        return layer
    if fixture == "projection2":
        return Layer(projection=2)
    if fixture == "kind250":
        layer = Layer(count=1)
        layer.format("backdrop entity", ENTITY_FORMAT)
        layer.first(layer.entity(250))
        return layer
    if fixture == "chain":
        # The newer block is of type 7 and is passed over; the older one sets the fields.
        layer = Layer(count=1)
        layer.format("backdrop entity", ENTITY_FORMAT)
        link = layer.attributes([(5, entity_fields("north.roads", sublayer=0x50050, modifier=0x10)),
                                 (7, string("ignored") * 3)])
        layer.first(layer.entity(263, link))
        return layer
    if fixture == "extra102":
        layer = Layer(count=1)
        layer.format("backdrop entity", ENTITY_FORMAT[:5] + [(102, "extra,5")] + ENTITY_FORMAT[5:])
        payload = entity_fields("north,roads", sublayer=0x50050, modifier=0xC90050)
        payload = payload[:-4] + struct.pack("<i", 12345) + payload[-4:]
        layer.first(layer.entity(263, layer.attributes([(5, payload)])))
        return layer
    if fixture == "legacy":
        layer = Layer(count=2)
        layer.format("entity attributes", [(3, "name,9"), (4, "flags,5"), (5, "text,512"), (101, "sublayer,5"),
                                           (107, "note,9"), (102, "second,5"), (103, "modifier,5"),
                                           (104, "scale,5"), (105, "first,5"), (106, "pair,10")])
        def legacy(name, key, first):
            return (string(name) + struct.pack("<i", 0) + strings(["a"]) + struct.pack("<i", key) +
                    string("skipped by kind") + struct.pack("<iiii", 9, 7, 25000, first) + struct.pack("<II", 1, 32))
        coast = layer.entity(263, layer.attributes([(5, legacy("north-coast", 20, 2))]))
        other = layer.entity(263, layer.attributes([(5, legacy("north_sea", 20, 1))]))
        layer.link_sibling(coast, other)
        layer.first(coast)
        return layer
    if fixture == "cyclic-entities":
        layer = Layer(count=2)
        layer.format("backdrop entity", ENTITY_FORMAT)
        a = layer.entity(263)
        b = layer.entity(263)
        layer.link_sibling(a, b)
        layer.link_sibling(b, a)
        layer.first(a)
        return layer
    if fixture == "cyclic-attributes":
        layer = Layer(count=1)
        layer.format("backdrop entity", ENTITY_FORMAT)
        block = struct.pack("<Ii", 0, 0) + struct.pack("<i", 7)
        at = layer.append(block)
        layer.data[at:at + 8] = struct.pack("<Ii", at, len(block))
        layer.first(layer.entity(263, struct.pack("<Ii", at, len(block))))
        return layer
    if fixture == "cyclic-formats":
        layer = Layer()
        layer.format("backdrop entity", ENTITY_FORMAT)
        at = struct.unpack_from("<I", layer.data, 16)[0]
        layer.data[at:at + 8] = layer.data[16:24]
        return layer
    if fixture == "bad-format":
        # A field definition whose stored length runs past its block.
        layer = Layer()
        layer.descriptor(1, "backdrop entity", struct.pack("<ii", 3, 1000) + b"ID,9\0\0\0\0")
        return layer
    if fixture == "tables":
        layer = Layer(count=0)
        layer.format("backdrop entity", ENTITY_FORMAT)
        layer.format("backdrop tables block", [(3, "sublayer definitions,512"), (9, "spare,5"), (4, "colours,512")])
        definitions = ['<table title="backdrop sublayers" columns="sublayer,model,display,keywords" />',
                       "road - B road,POLYLINE,(1,1),(strokes)", "no such key,POLYGON,(1),()"]
        colours = ['<table title="backdrop colours" columns="name,day" />', "sea,(1,2,3)", "land,(4,5,6)",
                   "road,(7,8,9)"]
        layer.descriptor(300, "backdrop tables block", strings(definitions) + struct.pack("<i", 77) + strings(colours))
        return layer
    raise SystemExit("unknown fixture " + fixture)


if __name__ == "__main__":
    with open(sys.argv[2], "wb") as out:
        out.write(build(sys.argv[1]).data)
