#!/usr/bin/python3
"""Synthesises the game's sound effects and music loops into resources/Audio/.

Deterministic: all noise comes from fixed seeds. Effects are 16-bit mono WAV; the music loops
are mono Ogg Vorbis (the game streams them), both at 44.1 kHz. Needs Debian's python3 and,
for the music, vorbis-tools (oggenc)."""

import argparse
import os
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soundlib import music, sfx  # noqa: E402
from soundlib.ogg import write_loop_ogg  # noqa: E402
from soundlib.loopcheck import check_loop  # noqa: E402
from soundlib.synth import write_wav  # noqa: E402


def render(job):
    """Renders one clip (run in a worker process: the loops take a while each)."""
    name, kind = job
    fn = sfx.EFFECTS[name] if kind == "effect" else music.LOOPS[name]
    return name, kind, fn()


def main():
    """Parses --out (and an optional name filter) and writes every clip."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources"),
                        help="resource root to write into (default: resources/)")
    parser.add_argument("names", nargs="*", help="only these clips, e.g. tap.wav music_menu")
    args = parser.parse_args()
    folder = os.path.join(os.path.abspath(args.out), "Audio")
    os.makedirs(folder, exist_ok=True)
    jobs = [(name, "effect") for name in sfx.EFFECTS] + [(name, "loop") for name in music.LOOPS]
    jobs = [j for j in jobs if not args.names or j[0] in args.names]
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for name, kind, samples in pool.map(render, jobs):
            if kind == "effect":
                path = os.path.join(folder, name)
                write_wav(path, samples, sfx.SR)
                note, sr = "", sfx.SR
            else:
                path = os.path.join(folder, name + ".ogg")
                write_loop_ogg(path, samples, music.SR, serial=zlib.crc32(name.encode()) & 0x7FFFFFFF)
                stale = os.path.join(folder, name + ".wav")  # the loops used to ship as WAV
                if os.path.exists(stale):
                    os.remove(stale)
                problems, text = check_loop(path)
                note = "\n    " + ("; ".join(problems) if problems else text)
                sr = music.SR
            print("Audio/%-20s %6.2f s  %5d Hz  %7d bytes%s" % (
                os.path.basename(path), len(samples) / sr, sr, os.path.getsize(path), note))


if __name__ == "__main__":
    main()
