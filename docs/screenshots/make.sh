#!/usr/bin/env bash
# Renders the README's screenshots with the game's scripted run, offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/pillars}"
out="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shoot() {
  rm -rf "$data"/*
  SDL_VIDEODRIVER=offscreen "$bin" --data-dir "$data" --seed 7 --script - --screenshot "$out/$1" >/dev/null
}
# The main menu of a first run, and the first page of the normal levels.
printf 'scene 0\nframes 40\n' | shoot menu.png
printf 'scene 0\nframes 40\nclick GameMode1\nframes 80\n' | shoot levels.png
# Normal level 2: the board after the intro, the side view, and a three-move win.
printf 'level normal 2\nseconds 8\n' | shoot top-view.png
printf 'level normal 2\nseconds 8\nclick CameraButton\nseconds 2\n' | shoot side-view.png
printf 'level normal 2\nseconds 4\ntap 0:1\nframes 15\ntap 1:1\nframes 15\ntap 1:0\nseconds 15\n' | shoot win.png
# Twenty taps on one column take it down to -20.
{ printf 'level normal 2\nseconds 4\n'; for _ in $(seq 20); do printf 'tap 2:1\nframes 14\n'; done; printf 'seconds 3\n'; } |
  shoot loss.png
echo "written to $out"
