#!/usr/bin/env bash
# Renders the README's screenshots with the game's scripted run, offscreen: the 16:9 set here,
# the 19.5:9 set (540 x 1170, the shape of most phones today) in tall/, the main ones in English
# in en/. With --check, renders
# them into a scratch folder instead and fails, naming them, when any differs from the committed
# picture (the renders are deterministic: fixed seed, fixed time step).
#   docs/screenshots/make.sh [--check] [BIN]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check=false
bin="$root/build/pillars"
for arg in "$@"; do  # --check before or after the binary; anything else that starts with - is refused
  case "$arg" in
    --check) check=true ;;
    -*) echo "make.sh: unknown option $arg (use [--check] [BIN])" >&2; exit 2 ;;
    *) bin="$arg" ;;
  esac
done
committed="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$committed"
$check && out="$data/out"
mkdir -p "$out/tall" "$out/en" "$data/save"
shoot() {  # FILE SIZE [FLAGS...], the script on stdin
  rm -rf "$data"/save/*
  SDL_VIDEODRIVER=offscreen "$bin" --data-dir "$data/save" --seed 7 --size "$2" "${@:3}" --script - --screenshot "$out/$1" >/dev/null
}
side='click CameraButton\nseconds 2\n'
win='tap 0:0\nframes 15\ntap 0:1\nframes 15\ntap 0:2\nseconds 15\n'
# Twenty-two taps on one column take it down to -20.
loss="$(for _ in $(seq 22); do printf 'tap 1:1\\nframes 14\\n'; done)seconds 5\n"
for set in wide tall; do
  size=540x960 dir=""
  [ "$set" = tall ] && size=540x1170 dir="tall/"
  # The main menu of a first run, and the first page of the normal levels after a win.
  printf 'scene 0\nframes 40\n' | shoot "${dir}menu.png" $size
  printf "level normal 2\nseconds 4\n${win}scene 1\nframes 80\n" | shoot "${dir}levels.png" $size
  # Normal level 2: the board after the intro, the side view, a three-move win and a loss.
  printf 'level normal 2\nseconds 8\n' | shoot "${dir}top-view.png" $size
  printf "level normal 2\nseconds 8\n$side" | shoot "${dir}side-view.png" $size
  printf "level normal 2\nseconds 4\n$win" | shoot "${dir}win.png" $size
  printf "level normal 2\nseconds 4\n$loss" | shoot "${dir}loss.png" $size
  # A freestyle level with its target map open, and a step of the level seven tutorial.
  printf 'level freestyle 2\nseconds 8\n' | shoot "${dir}map.png" $size
  printf 'level normal 7\nseconds 8\n' | shoot "${dir}tutorial.png" $size
  # A hint on normal level 20: the finger on the first tap of a shortest win.
  printf 'level normal 20\nseconds 8\nhint\nframes 75\n' | shoot "${dir}hint.png" $size
done
# The main screens in English.
en=(540x960 --language en)
printf 'scene 0\nframes 40\n' | shoot en/menu.png "${en[@]}"
printf "level normal 2\nseconds 4\n${win}scene 1\nframes 80\n" | shoot en/levels.png "${en[@]}"
printf 'level normal 2\nseconds 8\n' | shoot en/top-view.png "${en[@]}"
printf "level normal 2\nseconds 4\n$loss" | shoot en/loss.png "${en[@]}"
printf 'level normal 7\nseconds 8\n' | shoot en/tutorial.png "${en[@]}"
if $check; then
  differ=()
  for picture in $(cd "$out" && find . -name '*.png' | sed 's|^\./||' | sort); do
    cmp -s "$out/$picture" "$committed/$picture" || differ+=("$picture")
  done
  if [ ${#differ[@]} -gt 0 ]; then
    echo "docs/screenshots: these pictures are no longer the game's: ${differ[*]}" >&2
    echo "run docs/screenshots/make.sh and commit them" >&2
    exit 1
  fi
  echo "docs/screenshots: the $(cd "$out" && find . -name '*.png' | wc -l) pictures match the game"
else
  echo "written to $out"
fi
