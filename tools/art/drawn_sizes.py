#!/usr/bin/env python3
"""Writes resources/drawn-sizes.txt, the most pixels each image shows at on the largest supported
screen (1080 x 2400, and the other shapes drawn at its scale: 1440 x 1920, and 2400 x 1080 for
what stretches to the screen's edges), from scripted plays through every scene. The game keeps no texture level larger
than that (a larger screen scales it up; an image drawn larger anyway loads again whole).
With --check, renders into a scratch file and fails when the table is not the committed one.
Usage: tools/art/drawn_sizes.py [--check] [BIN]"""

import concurrent.futures
import math
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
RESOURCES = ROOT / "resources"
TABLE = RESOURCES / "drawn-sizes.txt"
# 1080 x 1920 draws nothing larger than 1080 x 2400 does: the same scale, less height.
SIZES = ["1080x2400", "1440x1920", "2400x1080"]
# Folders of pictures that take turns in the same places (a top shows any of the 41 heights):
# each takes the largest size of any of them, the ones no script showed too.
GROUPS = ["Sprites/Numbers"]

OK7 = "click OkButton\n" * 7
WIN = "tap 0:0\nframes 15\ntap 0:1\nframes 15\ntap 0:2\nseconds 15\n"
LOSS = "tap 1:1\nframes 14\n" * 22 + "seconds 5\n"
CAMERA = "click CameraButton\nseconds 2\nclick CameraButton\nseconds 2\n"
SCRIPTS = {
    # The menu and its switches, the level selection's pages, the level one tutorial won, the
    # next level from its outro.
    "menu": "scene 0\nframes 40\nclick RateUsText\nseconds 2\nclick CreditsButton\nseconds 3\nclick CreditsButton\nclick AudioButton\nframes 10\n"
            "click LanguageButton\nframes 30\nclick GameMode2\nframes 40\nclick GameMode1\nframes 70\n"
            "click NextButton\nframes 40\nclick PreviousButton\nframes 40\nclick Button0:0\nframes 40\n"
            f"seconds 4\n{OK7}seconds 3\ntap 2:2\nseconds 15\nclick NextLevelButton\nseconds 6\n"
            "click MenuButton\nframes 70\nkey escape\nframes 70\n",
    # Normal level 2: the intro, both camera views, a win and its outro, the levels after it.
    "win": f"level normal 2\nseconds 8\n{CAMERA}{WIN}scene 1\nframes 80\n",
    "loss": f"level normal 2\nseconds 4\n{LOSS}",
    "side-loss": f"level normal 2\nseconds 4\nclick CameraButton\nseconds 2\n{LOSS}",
    "undo-restart": "level normal 2\nseconds 4\ntap 1:1\nframes 20\nundo\nframes 20\nclick RestartButton\nseconds 6\n",
    "freestyle": f"level freestyle 2\nseconds 8\n{CAMERA}{WIN}",
    "tutorial4": f"level normal 4\nseconds 8\n{OK7}seconds 4\n",
    "tutorial7": f"level normal 7\nseconds 8\n{OK7}seconds 4\n",
    "hint": "level normal 20\nseconds 8\nhint\nframes 75\nclick SkipButton\nseconds 3\n",
}


def measure(binary, name, size, work):
    out = work / f"{name}-{size}.txt"
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", PILLARS_DRAW_EVERY_FRAME="1", LP_NUM_THREADS="2",
               PILLARS_DRAWN_SIZES=str(out))
    data = work / f"data-{name}-{size}"
    data.mkdir()
    subprocess.run([binary, "--data-dir", str(data), "--resources", str(RESOURCES), "--seed", "7", "--size", size,
                    "--msaa", "0", "--script", "-", "--screenshot", str(work / f"{name}-{size}.png")],
                   input=SCRIPTS[name], text=True, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return out.read_text() if out.exists() else ""


def table(binary):
    largest = {}
    prefix = str(RESOURCES.resolve()) + "/"
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(4) as pool:
        runs = [pool.submit(measure, binary, n, s, pathlib.Path(tmp)) for n in SCRIPTS for s in SIZES]
        for run in runs:
            for line in run.result().splitlines():
                w, h, path = line.split(" ", 2)
                if not path.startswith(prefix):
                    continue
                path = path[len(prefix):]
                old = largest.get(path, (0, 0))
                largest[path] = (max(old[0], int(w)), max(old[1], int(h)))
    for group in GROUPS:
        shown = [size for path, size in largest.items() if path.startswith(group + "/")]
        most = (max(w for w, _ in shown), max(h for _, h in shown))
        for f in (RESOURCES / group).glob("*.png"):
            largest[f.relative_to(RESOURCES).as_posix()] = most
    lines = ["# The most pixels (width, height) each image shows at on the largest supported screen,",
             "# measured by tools/art/drawn_sizes.py: the game keeps no texture level larger than that."]
    lines += [f"{w} {h} {path}" for path, (w, h) in sorted(largest.items())]
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    args = args[1:] if check else args
    binary = args[0] if args else str(ROOT / "build" / "pillars")
    text = table(binary)
    if check:
        if not TABLE.exists() or TABLE.read_text() != text:
            sys.exit(f"{TABLE.relative_to(ROOT)} is not what the game draws: run tools/art/drawn_sizes.py")
        return
    TABLE.write_text(text)
    print(f"{TABLE.relative_to(ROOT)}: {text.count(chr(10)) - 2} images")


if __name__ == "__main__":
    main()
