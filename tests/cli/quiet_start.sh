#!/usr/bin/env bash
# A window opened without a sound device says so in one line and prints nothing of ALSA's probes.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "$bin" --data-dir "$dir" 2>"$dir/err" >/dev/null &
pid=$!
# The window is open once its first frame is presented (the menu scene logs on start).
for _ in $(seq 100); do
  grep -q . "$dir/err" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid" 2>/dev/null || true  # a build without a window has ended by itself
wait "$pid" || true
if grep -q '^ALSA lib' "$dir/err"; then echo "ALSA's own lines reached the player:"; cat "$dir/err"; exit 1; fi
[ "$(grep -c 'sound' "$dir/err" || true)" -le 1 ] || { echo "more than one line about sound:"; cat "$dir/err"; exit 1; }
echo ok
