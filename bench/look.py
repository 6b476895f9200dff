#!/usr/bin/env python3
"""Renders the README's pictures and a few more scenes with two builds of the game and compares
them pixel by pixel, at 540x960 and at the tall 540x1170 and 540x1200.

Usage: python3 bench/look.py OLD_PILLARS NEW_PILLARS [--keep DIR]
Prints, per picture, how many pixels differ and by how much at most; exits 1 if any differ.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy as np
from matplotlib import image as mpimg

LOSS = "level normal 2\nseconds 4\n" + "tap 2:1\nframes 14\n" * 20 + "seconds 3\n"
SCRIPTS = {
    "menu": "scene 0\nframes 40\n",
    "levels": "scene 0\nframes 40\nclick GameMode1\nframes 80\n",
    "top-view": "level normal 2\nseconds 8\n",
    "side-view": "level normal 2\nseconds 8\nclick CameraButton\nseconds 2\n",
    "win": "level normal 2\nseconds 4\ntap 0:1\nframes 15\ntap 1:1\nframes 15\ntap 1:0\nseconds 15\n",
    "loss": LOSS,
    "intro": "level normal 2\nframes 20\n",
    "tutorial": "level normal 1\nseconds 6\n",
    "freestyle": "level freestyle 2\nseconds 8\n",
}
SIZES = ["540x960", "540x1170", "540x1200"]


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
                pngs.append(np.round(mpimg.imread(png) * 255).astype(int))
            a, b = pngs
            if a.shape != b.shape:
                print(f"{name} {size}: sizes differ {a.shape} {b.shape}")
                differ += 1
                continue
            d = np.abs(a - b).max(axis=2)
            count = int((d > 0).sum())
            differ += count > 0
            print(f"{name:10} {size:9} pixels differing: {count:7d}   largest difference: {int(d.max())}")
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
