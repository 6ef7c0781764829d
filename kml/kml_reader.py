#!/usr/bin/env python3
"""Parses a KML file as XML, independently of the program's writer, and prints one line per
element in document order: the depth, the tag (without namespace), the attributes sorted as
name=value, and the element's own text stripped, separated by "|". A file that is not
well-formed XML prints "error ..." and exits with status 1.
"""
import sys
import xml.etree.ElementTree as ElementTree


def walk(element, depth):
    tag = element.tag.split("}")[-1]
    attributes = " ".join("%s=%s" % item for item in sorted(element.attrib.items()))
    print("%d|%s|%s|%s" % (depth, tag, attributes, (element.text or "").strip()))
    for child in element:
        walk(child, depth + 1)


def main(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        print("error %s" % error)
        sys.exit(1)
    walk(root, 0)


if __name__ == "__main__":
    main(sys.argv[1])
