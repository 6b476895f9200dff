#!/usr/bin/python3
"""Stages the resources for the browser's three downloads: the main menu's files (files-menu.txt),
the level selection's and the music (files-levels.txt), and everything else for the puzzle.
PNG files are recompressed without loss (optipng), long WAV effects become Ogg Vorbis (oggenc;
the game plays short Ogg clips as effects). Writes OUT/stage<N>/resources/... and
OUT/stage0/late-files.txt (the files of the later downloads); unchanged outputs keep their time.
Usage: stage_resources.py RESOURCES LIST_DIR OUT"""

import concurrent.futures
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

LONG_WAV_BYTES = 48 * 1024  # about half a second of 16-bit mono at 44.1 kHz


def listed(path):
    return [l.strip() for l in path.read_text(encoding="utf-8").splitlines() if l.strip() and not l.startswith("#")]


def convert(source, cache):
    """The staged bytes' file for `source` (cached by content and by the tool's settings)."""
    data = source.read_bytes()
    if source.suffix == ".png" and shutil.which("optipng"):
        kind, ext = "png-o2", ".png"
    elif source.suffix == ".wav" and len(data) > LONG_WAV_BYTES and shutil.which("oggenc"):
        kind, ext = "ogg-q6", ".ogg"
    else:
        return source, source.suffix
    out = cache / (hashlib.sha1(kind.encode() + data).hexdigest() + ext)
    if not out.exists():
        tmp = out.with_suffix(".tmp" + ext)
        if kind.startswith("png"):
            shutil.copyfile(source, tmp)
            subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(tmp)], check=True)
        else:
            subprocess.run(["oggenc", "--quiet", "-q", "6", "-o", str(tmp), str(source)], check=True)
        tmp.rename(out)
    return out, ext


def place(staged, target):
    """Copies `staged` to `target` unless it already holds the same bytes."""
    if target.exists() and target.read_bytes() == staged.read_bytes():
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(staged, target)


def main():
    resources, lists, out = (pathlib.Path(a) for a in sys.argv[1:4])
    stage_of = {f: 0 for f in listed(lists / "files-menu.txt")}
    stage_of.update({f: 1 for f in listed(lists / "files-levels.txt")})
    files = sorted(p.relative_to(resources).as_posix() for p in resources.rglob("*") if p.is_file() and p.suffix != ".md")
    missing = sorted(set(stage_of) - set(files))
    if missing:
        sys.exit("stage_resources: listed but not in the resources: " + ", ".join(missing))
    cache = out / "cache"
    cache.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        converted = dict(zip(files, pool.map(lambda f: convert(resources / f, cache), files)))
    wanted, late = set(), []
    for f in files:
        staged, ext = converted[f]
        name = str(pathlib.PurePosixPath(f).with_suffix(ext))
        stage = stage_of.get(f, 2)
        target = out / f"stage{stage}" / "resources" / name
        place(staged, target)
        wanted.add(target)
        if stage > 0:
            late.append(name)
    # What no longer belongs to a stage goes, so a package never carries a stale file.
    for stage in range(3):
        for p in (out / f"stage{stage}" / "resources").rglob("*"):
            if p.is_file() and p not in wanted:
                p.unlink()
    listing = out / "stage0" / "late-files.txt"
    text = "".join(name + "\n" for name in late)
    if not listing.exists() or listing.read_text() != text:
        listing.write_text(text)


if __name__ == "__main__":
    main()
