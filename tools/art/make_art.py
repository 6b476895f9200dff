#!/usr/bin/python3
"""Generates the game's images (texture sets, board sprites, canvas sprites) into resources/.

Deterministic: every random pattern comes from a fixed seed, so a rerun rewrites the same
pixels. Needs Debian's python3 with python3-pil and the DejaVu and WenQuanYi fonts."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import sprites, textures, ui  # noqa: E402


def main():
    """Parses --out and writes every image, printing each path and pixel size."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"),
                        help="resource root to write into (default: resources/)")
    parser.add_argument("--only", choices=["textures", "sprites", "ui"],
                        help="generate one group only")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    groups = {"textures": textures.build, "sprites": sprites.build, "ui": ui.build}
    written = []
    for name, build in groups.items():
        if args.only and args.only != name:
            continue
        written += build(out)
    for rel, (w, h) in written:
        print("%-36s %4d x %-4d" % (rel, w, h))
    print("%d images written under %s" % (len(written), out))


if __name__ == "__main__":
    main()
