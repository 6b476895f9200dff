#!/bin/bash
# Asks for hints on shipped normal level 20 with the script's hint and the hint control, follows
# one, meets the refusal out of skips and the skip button's notice, and the rate-us line's on
# the main menu; checks the dumps.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"

out=$(headless --seed 3 --script - <<'SCRIPT'
level normal 20
seconds 8
dump
hint
frames 3
dump
SCRIPT
)
echo "$out"
cell=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1].splitlines()[-1])["hint"]["tap"])' "$out")

out=$(headless --seed 3 --script - <<SCRIPT
level normal 20
seconds 8
hint
frames 3
tap $cell
frames 20
dump
click HintButton
frames 3
dump
click SkipButton
frames 3
dump
scene 0
seconds 2
click RateUsText
frames 3
dump
SCRIPT
)
echo "$out"

python3 - "$out" <<'CHECK'
import json, sys
followed, refused, advert, menu = (json.loads(l) for l in sys.argv[1].splitlines())
assert followed["hint"] is None and followed["moves"] == 1 and followed["skips"] == 0, followed
assert "notice" not in followed, followed
assert refused["hint"] is None and refused["notice"] == "没有跳过了：一次提示要用掉一次跳过", refused
assert advert["notice"] == "这里没有广告视频" and advert["arrows"] == refused["arrows"], advert
assert menu["scene"] == 0 and menu["notice"] == "这里不能评分", menu
CHECK
