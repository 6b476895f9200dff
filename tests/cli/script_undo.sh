#!/bin/bash
# Loses shipped normal level 59 on its -19 column (0:0), takes the loss and a tap back with the
# script's undo and the undo icon, and checks the dumps.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"

out=$(headless --seed 3 --script - <<'SCRIPT'
level normal 59
seconds 4
dump
tap 1:1
frames 20
dump
tap 0:0          # 0:0 reaches -20: lost
frames 30
dump
undo
frames 1
dump
click UndoButton
frames 1
dump
undo             # nothing is left to take back
dump
SCRIPT
)
echo "$out"

python3 - "$out" <<'CHECK'
import json, sys
start, moved, lost, back, home, still = (json.loads(l) for l in sys.argv[1].splitlines())
assert start["undoDepth"] == 0 and start["moves"] == 0, start
assert moved["undoDepth"] == 1 and moved["moves"] == 1, moved
assert lost["lost"] == "你已经触及地面" and lost["undoDepth"] == 2, lost
for key in ("heights", "arrows", "moves", "stars", "skips"):
    assert back[key] == moved[key], (key, back[key], moved[key])
    assert home[key] == start[key], (key, home[key], start[key])
assert back["lost"] is None and back["undoDepth"] == 1, back
assert home["undoDepth"] == 0 and still == home | {"frame": still["frame"], "time": still["time"]}, still
CHECK
