#!/usr/bin/env python3
"""The game's frames drawn by the minimal program: records a scripted run's frames
(PILLARS_RECORD_FRAMES), replays its last frame with bench/frame_replay and compares that with
the game's screenshot of the same frame, drawn into the window and drawn into a texture first
(as the game's single-sampled window draws).

Usage: python3 bench/replay.py PILLARS FRAME_REPLAY [--keep DIR]
Prints how many pixels differ and by how much at most; exits 1 if any differ in the replay drawn
as the game draws (software renderers may round blending into the window's format otherwise).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from look import png_rows  # noqa: E402

RESOURCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")
# A tap on the board, every frame drawn: the last ones draw only the rectangle of what changed.
TAP = "level normal 2\nseconds 10\ntap 1:1\nframes 30\n"


def ppm_rows(path):
    """The width, height and RGB rows of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    pos += 1
    return w, h, [data[pos + y * w * 3:pos + (y + 1) * w * 3] for y in range(h)]


def compare(png, ppm):
    """(pixels differing in colour, largest channel difference), or None when the sizes differ."""
    wa, ha, ch, ra = png_rows(png)
    wb, hb, rb = ppm_rows(ppm)
    if (wa, ha) != (wb, hb):
        return None
    count, largest = 0, 0
    for la, lb in zip(ra, rb):
        for x in range(wa):
            d = max(abs(la[x * ch + k] - lb[x * 3 + k]) for k in range(3))
            if d:
                count += 1
                largest = max(largest, d)
    return count, largest


def record(exe, script, recording, png, work, size="540x960", env=None):
    """Runs the game on `script` without multisampling, its frames recorded and its last frame shot."""
    data = os.path.join(work, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    e = dict(env or os.environ, PILLARS_RECORD_FRAMES=recording)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    path = os.path.join(work, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([exe, "--data-dir", data, "--resources", RESOURCES, "--size", size, "--msaa", "0",
                    "--script", path, "--screenshot", png], env=e, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)


def replay_last(replay, recording, ppm, size="540x960", env=None, via_texture=False):
    e = dict(env or os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    subprocess.run([replay, "--recording", recording, "--from", "-1", "--frames", "1", "--size", size,
                    "--screenshot", ppm] + (["--via-texture"] if via_texture else []), env=e, check=True)


def recorded_frames(replay, recording, env=None):
    e = dict(env or os.environ)
    e.setdefault("SDL_VIDEODRIVER", "offscreen")
    out = subprocess.run([replay, "--recording", recording, "--list"], env=e, capture_output=True, text=True,
                         check=True).stdout
    return sum(line.startswith("frame ") for line in out.splitlines())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pillars")
    ap.add_argument("replay")
    ap.add_argument("--keep")
    args = ap.parse_args()
    work = args.keep or tempfile.mkdtemp(prefix="pillars-replay-")
    os.makedirs(work, exist_ok=True)
    recording, png, ppm = (os.path.join(work, n) for n in ("tap.rec", "game.png", "replay.ppm"))
    record(args.pillars, TAP, recording, png, work, env=dict(os.environ, PILLARS_DRAW_EVERY_FRAME="1"))
    failed = False
    for via_texture in (False, True):
        replay_last(args.replay, recording, ppm, via_texture=via_texture)
        result = compare(png, ppm)
        how = "into a texture" if via_texture else "into the window"
        if result is None:
            print(f"{how}: sizes differ")
            failed = True
            continue
        count, largest = result
        print(f"{how:16} pixels differing: {count:7d}   largest difference: {largest}")
        failed = failed or (via_texture and count > 0)
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
