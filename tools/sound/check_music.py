#!/usr/bin/python3
"""Checks the shipped music loops: Ogg Vorbis at 44.1 kHz, long enough not to repeat soon, and
seamless where the loop wraps (measured on the decoded samples between its loop tags). Exit
status 1 when a loop fails. Needs Debian's vorbis-tools (oggdec, vorbiscomment)."""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from soundlib import music  # noqa: E402
from soundlib.loopcheck import check_loop  # noqa: E402


def main():
    """Checks every loop under the resource root; prints one line per loop. Without the
    decoder the check is skipped (exit status 77), except under CI where that is a failure."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--resources", default=os.path.join(here, "..", "..", "resources"))
    args = parser.parse_args()
    missing = [tool for tool in ("oggdec", "vorbiscomment") if not shutil.which(tool)]
    if missing:
        print("%s not installed (Debian's vorbis-tools)" % " and ".join(missing))
        return 1 if os.environ.get("CI") == "true" else 77
    failed = False
    for name in music.LOOPS:
        problems, text = check_loop(os.path.join(args.resources, "Audio", name + ".ogg"))
        print("%s: %s" % (name, "; ".join(problems) if problems else "ok, " + text))
        failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
