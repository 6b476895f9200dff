#!/usr/bin/python3
"""Synthesises the game's sound effects and music loops into resources/Audio/.

Deterministic: all noise comes from fixed seeds. Effects are 44.1 kHz, music 22.05 kHz,
all 16-bit PCM mono. Needs only Debian's python3 (standard library)."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soundlib import music, sfx  # noqa: E402
from soundlib.synth import write_wav  # noqa: E402


def main():
    """Parses --out (and an optional name filter) and writes every clip."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources"),
                        help="resource root to write into (default: resources/)")
    parser.add_argument("names", nargs="*", help="only these clips, e.g. tap.wav")
    args = parser.parse_args()
    folder = os.path.join(os.path.abspath(args.out), "Audio")
    os.makedirs(folder, exist_ok=True)
    jobs = [(name, fn, sfx.SR) for name, fn in sfx.EFFECTS.items()]
    jobs += [(name, fn, music.SR) for name, fn in music.LOOPS.items()]
    for name, fn, sr in jobs:
        if args.names and name not in args.names:
            continue
        samples = fn()
        path = os.path.join(folder, name)
        write_wav(path, samples, sr)
        print("Audio/%-20s %6.2f s  %5d Hz  %7d bytes" % (name, len(samples) / sr, sr,
                                                          os.path.getsize(path)))


if __name__ == "__main__":
    main()
