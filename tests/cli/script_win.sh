#!/bin/bash
# Plays shipped normal level 2 to a win with a headless script and checks the dumps.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"

out=$(headless --seed 3 --script - <<'SCRIPT'
level normal 2   # heights 0 0 0 / 0 -2 -1 / 1 1 1 (rows 2, 1, 0), arrows 225 225 315 135 225
frames 1         # the start steps ran
dump
seconds 4        # the columns have risen (about 3.2 s) and the tops take taps
tap 0:0
frames 20
tap 0:1
frames 20
tap 0:2
dump
seconds 15       # the outro shows the result panel
dump
text GameResultText
SCRIPT
)
echo "$out"

python3 - "$out" <<'CHECK'
import json, sys
lines = sys.argv[1].splitlines()
start, won, later, text = (json.loads(l) for l in lines)
assert start["scene"] == 2 and start["level"] == 2 and start["mode"] == "normal", start
assert start["won"] is False and start["moves"] == 0 and start["lost"] is None, start
assert start["arrows"] == [225, 225, 315, 135], start["arrows"]
assert start["progress"]["normal"][:3] == [[0, 0], [-1, 0], [-1, 0]], start["progress"]  # a new progress file
assert won["won"] is True and won["moves"] == 3 and won["stars"] == 3, won
assert all(h == 0 for h in won["heights"].values()), won["heights"]
assert won["progress"]["normal"][1] == [3, 3], won["progress"]
assert won["progress"]["normal"][2][0] == 0, "level 3 is unlocked"
assert later["won"] is True and later["status"]["gamePlayed"] == 1, later
assert text == {"name": "GameResultText", "text": "完成！", "active": True}, text
CHECK

# A second run reads the progress written by the first.
again=$(printf 'level normal 3\ndump\n' | headless --script -)
python3 -c 'import json,sys; d=json.loads(sys.argv[1]); assert d["progress"]["normal"][1] == [3, 3], d' "$again"
echo "script_win: ok"
