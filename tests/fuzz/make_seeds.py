#!/usr/bin/env python3
"""Writes the crafted seeds of the fuzz targets: into tests/fuzz/seeds, streams that once made
the save-file reader allocate far beyond their size and progress files that decode but break what
a list promises (made from the Mono fixtures by changing values); into tests/fuzz/catalogue-seeds,
a catalogue with text after a NUL byte."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, "..", "fixtures", "mono")
seeds = os.path.join(here, "seeds")


def i32(v):
    return struct.pack("<i", v)


def s(text):
    data = text.encode()
    assert len(data) < 128
    return bytes([len(data)]) + data


HEADER = b"\x00" + i32(1) + i32(-1) + i32(1) + i32(0)
LIBRARY = b"\x0c" + i32(2) + s("L")


def wide_nested(members, levels):
    """A class of `members` object members whose first value is an object of the same class,
    `levels` deep, cut short: every level once claimed all its members at once."""
    out = HEADER + LIBRARY + b"\x05" + i32(1) + s("W") + i32(members)
    out += b"\x00" * members + b"\x02" * members + i32(2)
    for i in range(2, levels + 1):
        out += b"\x01" + i32(i) + i32(1)
    return out


def primitive_claim(length):
    """An ArraySinglePrimitive of bytes claiming `length` items, of which a few follow."""
    return HEADER + b"\x0f" + i32(1) + i32(length) + b"\x02" + b"\x00" * 64


def patched(name, offset_from_end, value):
    """A Mono fixture with the Int16 `offset_from_end` bytes before its end set to `value`."""
    with open(os.path.join(fixtures, name), "rb") as f:
        data = bytearray(f.read())
    at = len(data) - offset_from_end
    data[at:at + 2] = struct.pack("<h", value)
    return bytes(data)


def main():
    os.makedirs(seeds, exist_ok=True)
    files = {
        "wide_nested.nrbf": wide_nested(6000, 64),
        "primitive_claim.nrbf": primitive_claim(0x7FFFFFF0),
        # The last entry's moves sit just before MessageEnd.
        "progress_1000_moves.player": patched("progress_2.player", 3, 1000),
        "progress_negative_moves.player": patched("progress_2.player", 3, -5),
    }
    for name, data in files.items():
        with open(os.path.join(seeds, name), "wb") as f:
            f.write(data)
    # The catalogue reader's: a good catalogue with text after a NUL byte, once ignored.
    catalogues = os.path.join(here, "catalogue-seeds")
    os.makedirs(catalogues, exist_ok=True)
    level = ('{"levelNumber": 1, "columns": [0, 0, 1, 0, 0, -1, 0, 0, 0], "loseStarAt": [3, 5, 10], '
             '"mapNumbers": [], "sequence": [90, 90, 90]}')
    with open(os.path.join(catalogues, "text_after_nul.json"), "wb") as f:
        f.write(('{"levels": [' + level + ']}').encode() + b"\x00" + b'{"levels": []}')


if __name__ == "__main__":
    main()
