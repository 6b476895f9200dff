#!/usr/bin/env python3
"""Renders the README's pictures and a few more scenes with two builds of the game and compares
them pixel by pixel, at 540x960 and at the tall 540x1170 and 540x1200.

Usage: python3 bench/look.py OLD_PILLARS NEW_PILLARS [--keep DIR]
Prints, per picture, how many pixels differ and by how much at most; exits 1 if any differ.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

LOSS = "level normal 2\nseconds 4\n" + "tap 2:1\nframes 14\n" * 20 + "seconds 3\n"
SCRIPTS = {
    "menu": "scene 0\nframes 40\n",
    "levels": "scene 0\nframes 40\nclick GameMode1\nframes 80\n",
    "top-view": "level normal 2\nseconds 8\n",
    "side-view": "level normal 2\nseconds 8\nclick CameraButton\nseconds 2\n",
    "win": "level normal 2\nseconds 4\ntap 0:0\nframes 15\ntap 0:1\nframes 15\ntap 0:2\nseconds 15\n",
    "loss": LOSS,
    "intro": "level normal 2\nframes 20\n",
    "rising": "level normal 2\nframes 50\n",
    "turning": "level normal 2\nseconds 8\nclick CameraButton\nframes 12\n",
    "sinking": "level normal 2\nseconds 4\ntap 0:1\nframes 15\ntap 1:1\nframes 15\ntap 1:0\nseconds 2\n",
    "tutorial": "level normal 1\nseconds 6\n",
    "freestyle": "level freestyle 2\nseconds 8\n",
}
SIZES = ["540x960", "540x1170", "540x1200"]


def png_rows(path):
    """The width, height, channels and unfiltered rows of an 8-bit, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    assert depth == 8, path
    ch = {2: 3, 6: 4, 0: 1, 4: 2}[colour]
    raw = zlib.decompress(idat)
    stride = w * ch
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - ch] if i >= ch else 0
            b = prev[i]
            c = prev[i - ch] if i >= ch else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, ch, rows


def compare(old_png, new_png):
    """(pixels differing, largest channel difference), or None when the sizes differ."""
    wa, ha, ca, ra = png_rows(old_png)
    wb, hb, cb, rb = png_rows(new_png)
    if (wa, ha, ca) != (wb, hb, cb):
        return None
    count, largest = 0, 0
    for la, lb in zip(ra, rb):
        if la == lb:
            continue
        for x in range(wa):
            d = max(abs(la[x * ca + k] - lb[x * ca + k]) for k in range(ca))
            if d:
                count += 1
                largest = max(largest, d)
    return count, largest


def shoot(exe, script, size, png, work):
    data = os.path.join(work, "data")
    subprocess.run(["rm", "-rf", data], check=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    resources = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")
    subprocess.run([exe, "--data-dir", data, "--resources", resources, "--seed", "7", "--size", size, "--script", "-", "--screenshot", png],
                   input=script.encode(), env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--keep")
    args = ap.parse_args()
    work = args.keep or tempfile.mkdtemp(prefix="pillars-look-")
    os.makedirs(work, exist_ok=True)
    differ = 0
    for size in SIZES:
        for name, script in SCRIPTS.items():
            pngs = []
            for tag, exe in (("old", args.old), ("new", args.new)):
                png = os.path.join(work, f"{name}-{size}-{tag}.png")
                shoot(exe, script, size, png, work)
                pngs.append(png)
            result = compare(*pngs)
            if result is None:
                print(f"{name} {size}: sizes differ")
                differ += 1
                continue
            count, largest = result
            differ += count > 0
            print(f"{name:10} {size:9} pixels differing: {count:7d}   largest difference: {largest}", flush=True)
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
