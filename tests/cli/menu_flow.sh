#!/bin/bash
# The scripted run from the main menu: scene 0, a mode, a page change, a level; the scene
# command's errors; a broken catalogue stops the menu with its message.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
bin=$1
src=$2
data=$(mktemp -d)
broken=$(mktemp -d)
trap 'rm -rf "$data" "$broken"' EXIT

out=$("$bin" --headless --data-dir "$data" --resources "$src/resources" --script - <<'SCRIPT'
scene 0
frames 34        # the menu has faded in
dump
click GameMode1
frames 34        # faded out; the level selection loads
frames 34        # and has faded in
dump
click NextButton
frames 40
dump
click Button0:0  # level 16 is locked
frames 40
key escape
frames 34
dump
SCRIPT
)
echo "$out"
pages=$(($(grep -c '"levelNumber"' "$src/resources/Levels/normal_levels.json") / 15))
python3 - "$out" "$pages" <<'CHECK'
import json, sys
menu, levels, page2, back = (json.loads(l) for l in sys.argv[1].splitlines())
pages = int(sys.argv[2])
assert menu["scene"] == 0 and menu["starCount"] == 0 and menu["freestyleOpen"] is False, menu
assert levels["scene"] == 1 and levels["page"] == 1 and levels["maxPage"] == pages and levels["levelsOpen"] == 1, levels
assert page2["scene"] == 1 and page2["page"] == 2 and page2["pageChanging"] is False, page2
assert back["scene"] == 0 and back["level"] == 0, back
CHECK

status=0
err=$(printf 'scene 1\n' | "$bin" --headless --data-dir "$data" --resources "$src/resources" --script - 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 && "$err" == *"line 1"* ]] || { echo "scene 1 without a mode: status $status, $err"; exit 1; }

mkdir -p "$broken/Levels"
cp "$src/resources/Levels/freestyle_levels.json" "$broken/Levels/"
echo '{"levels": []}' > "$broken/Levels/normal_levels.json"
status=0
err=$(printf 'scene 0\nframes 2\n' | "$bin" --headless --data-dir "$data/fresh" --resources "$broken" --script - 2>&1 >/dev/null) || status=$?
[[ $status -eq 1 && "$err" == *"normal_levels"* ]] || { echo "broken catalogue: status $status, $err"; exit 1; }
[[ ! -e "$data/fresh/normal_levels.player" ]] || { echo "a broken catalogue created progress files"; exit 1; }
echo "menu flow ok"
