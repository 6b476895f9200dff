#!/bin/bash
# Plays the level one tutorial with a headless script: seven OK presses, a tap that comes too
# early, the tap on 2:2 once the finger is shown, and the texts at the win and after the outro.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"

out=$(headless --script - 2>/dev/null <<SCRIPT
level normal 1   # one tap on 2:2 wins
seconds 4        # the board has risen and the OK button has grown
text Instruction
$(printf 'click OkButton\n%.0s' {1..7})
text Instruction
tap 2:2          # the finger is still fading in: the cell is not open yet
dump
seconds 3
tap 2:2
frames 2
dump
text Instruction
seconds 15       # the outro has finished
text Instruction
SCRIPT
)
echo "$out"

python3 - "$out" <<'CHECK'
import json, sys
first, last, early, won, win_text, end_text = (json.loads(l) for l in sys.argv[1].splitlines())
assert first["text"] == "这里有一个3x3的方块布局", first
assert last["text"] == "请根据提示，点击高度为1的方块", last
assert early["moves"] == 0 and early["heights"]["2:2"] == 1, early
assert won["won"] is True and won["moves"] == 1, won
assert win_text["text"] == "优秀", win_text
assert end_text["text"] == "点击开始下一关", end_text
CHECK
echo "tutorial_script: ok"
