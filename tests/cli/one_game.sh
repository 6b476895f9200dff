#!/bin/bash
# One game per data folder: a second one is refused while the first runs; SIGTERM ends the
# first between frames, its saves on disk.
# $1: the pillars binary, $2: the source tree.
set -uo pipefail
bin=$1
src=$2
work=$(mktemp -d)
data="$work/data"
pid=
trap '[[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/script"

"$bin" --headless --data-dir "$data" --resources "$src/resources" --seed 3 --script "$work/script" \
  >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/script"
printf '%s\n' 'level normal 2' 'frames 1' 'seconds 4' 'tap 0:0' 'frames 20' 'tap 0:1' 'frames 20' 'tap 0:2' \
  'dump' 'frames 10000000' >&3
for _ in $(seq 300); do [[ -s "$work/out" ]] && break; sleep 0.1; done
[[ -s "$work/out" ]] || { echo "the first game printed nothing: $(cat "$work/err")"; exit 1; }

err=$("$bin" --headless --data-dir "$data" --resources "$src/resources" --script - </dev/null 2>&1 >/dev/null)
status=$?
if [[ $status -ne 1 || "$err" != *"another running game uses the data folder"* ]]; then
  echo "second game: status $status, stderr: $err (want 1 and a refusal)"
  exit 1
fi

kill -TERM "$pid"
wait "$pid"
status=$?
pid=
if [[ $status -ne 143 || "$(cat "$work/err")" != *"stopped by signal 15 after the queued saves were written"* ]]; then
  echo "first game after SIGTERM: status $status, stderr: $(cat "$work/err")"
  exit 1
fi
saved=$("$bin" --print-save "$data/normal_levels.player")
python3 -c 'import json,sys; d=json.loads(sys.argv[1])["playerData"]; assert d[1]["moves"] == 3, d[:3]' "$saved" || exit 1

# Once it is gone, the folder is free again.
printf 'dump\n' | "$bin" --headless --data-dir "$data" --resources "$src/resources" --script - >/dev/null || exit 1
echo "one_game: ok"
