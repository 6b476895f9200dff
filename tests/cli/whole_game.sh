#!/bin/bash
# A new player's whole game, headless from the main menu: the first run's files and locks, the
# normal mode's first page, the level one tutorial won, back on its page with stars and moves,
# the next level from the outro, page turns by arrow and by swipe up to the last page, the back
# key, and the sound switch kept across a restart.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"
run() { headless --script - 2>/dev/null; }
# The catalogue's length sets the last page (at least four pages of 15).
levels=$(grep -c '"levelNumber"' "$src/resources/Levels/normal_levels.json")
last=$((levels / 15))

# The level one tutorial: its seven OK presses, then the one winning tap; the outro ends.
win_level_one="seconds 4
$(printf 'click OkButton\n%.0s' {1..7})
seconds 3
tap 2:2
seconds 15"

out=$(run <<SCRIPT
scene 0
frames 34
dump                 # first run
click GameMode2      # locked: nothing happens
frames 40
dump
click GameMode1
frames 70
dump                 # page 1
click Button0:0
frames 40            # the puzzle, level 1
$win_level_one   # won, the outro is over
click MenuButton
frames 70
dump                 # back on page 1
click Button0:0
frames 40
$win_level_one
click NextLevelButton
frames 40
dump                 # level 2 from the outro
seconds 4            # its intro has shown the icons
click MenuButton
frames 70
click NextButton
frames 40
dump                 # page 2 by arrow
swipe left
frames 40
dump                 # page 3 by swipe
$(for _ in $(seq $((last - 3))); do printf 'swipe left\nframes 40\n'; done)
dump                 # the last page
text MoreLevelsText
swipe left           # there is no page after it
frames 40
swipe right
frames 40
dump                 # the page before the last by swipe
key escape
frames 70
click AudioButton
frames 2
dump                 # the menu, sound off
SCRIPT
)
echo "$out"
for f in normal_levels.player freestyle_levels.player player_status.player; do
  [[ -s "$data/$f" ]] || { echo "the first run did not create $f"; exit 1; }
done
restart=$(printf 'scene 0\nframes 34\ndump\n' | run)

python3 - "$out" "$restart" "$levels" <<'CHECK'
import json, sys
(first, locked, page1, back, level2, page2, page3, lastPage, more, pageBefore, menu) = (
    json.loads(l) for l in sys.argv[1].splitlines())
restart = json.loads(sys.argv[2])
levels = int(sys.argv[3])
last = levels // 15

def buttons(d):
    return [(b["number"], b["moves"], b["playable"], b["stars"]) for b in d["buttons"]]

assert first["scene"] == 0 and first["starCount"] == 0 and first["freestyleOpen"] is False, first
assert first["status"] == {"gamePlayed": 0, "isSoundOn": True, "skips": 1}, first["status"]
assert locked["scene"] == 0 and locked["mode"] == "normal", locked
assert page1["scene"] == 1 and page1["page"] == 1, page1
assert buttons(page1) == [("1", "-", True, 0)] + [(str(n), "", False, 0) for n in range(2, 16)], buttons(page1)
assert back["scene"] == 1 and back["page"] == 1 and back["progress"]["normal"][0] == [3, 1], back
assert buttons(back)[:3] == [("1", "1", True, 3), ("2", "-", True, 0), ("3", "", False, 0)], buttons(back)
assert level2["scene"] == 2 and level2["level"] == 2 and level2["moves"] == 0, level2
assert page2["page"] == 2 and buttons(page2)[0] == ("16", "", False, 0), page2
assert page3["page"] == 3 and buttons(page3)[-1] == ("45", "", False, 0), page3
assert lastPage["page"] == last and buttons(lastPage)[-1] == (str(levels), "", False, 0), lastPage
assert more == {"name": "MoreLevelsText", "text": "更多关卡\n敬请期待", "active": True}, more
assert pageBefore["page"] == last - 1 and pageBefore["pageChanging"] is False, pageBefore
assert menu["scene"] == 0 and menu["starCount"] == 3 and menu["status"]["isSoundOn"] is False, menu
assert restart["status"]["isSoundOn"] is False and restart["starCount"] == 3, restart
CHECK
echo "whole_game: ok"
