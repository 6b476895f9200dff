#!/usr/bin/env bash
# F11 on an X server without a window manager covers the screen and gives the window back.
# Needs Xvfb and xdotool (the test setup installs them); skipped where they are missing.
set -euo pipefail
bin="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
dir=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$dir/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$dir/display")"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$bin" --data-dir "$dir" --size 540x960 >/dev/null 2>"$dir/err" &
game=$!
pids+=($game)
alive() {  # the game still runs; a build without a window skips the test
  kill -0 "$game" 2>/dev/null && return 0
  grep -q "no window backend" "$dir/err" && { echo "skipped: a build without a window"; exit 0; }
  echo "the game ended: $(cat "$dir/err")"
  exit 1
}
geometry() {  # the game window's size, or nothing before it is mapped
  local window
  window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -1 || true)
  [ -z "$window" ] || xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'
}
wait_for() {  # SIZE: waits up to 10 s for the window to take it
  for _ in $(seq 100); do
    alive
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "expected a $1 window, got: $(geometry)"
  exit 1
}
wait_for 540x960
xdotool mousemove 600 500 key F11
wait_for 1280x1024
xdotool key F11
wait_for 540x960
echo ok
