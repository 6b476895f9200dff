#!/bin/bash
# The language of scripted runs: Chinese whatever the settings file says, English with
# --language en, and the script's language command switches the shown texts and keeps the choice.
# $1: the pillars binary, $2: the source tree.
set -euo pipefail
source "$(dirname "$0")/lib/headless.sh"
run() { headless --seed 3 "$@" 2>/dev/null; }

printf '{"language":"en","music":true,"vibration":true}\n' >"$data/settings.json"
out=$(printf 'scene 0\nframes 40\ntext GameMode1Title\ndump\nlanguage en\ntext GameMode1Title\ndump\nlanguage zh\ntext GameMode1Title\n' |
  run --script -)
python3 - "$out" <<'CHECK'
import json, sys
zh, zhdump, en, endump, back = (json.loads(l) for l in sys.argv[1].splitlines())
assert zh["text"] == "普通模式" and zhdump["language"] == "zh", (zh, zhdump["language"])
assert en["text"] == "Classic" and endump["language"] == "en", (en, endump["language"])
assert back["text"] == "普通模式", back
CHECK
grep -q '"language":"zh"' "$data/settings.json" || { echo "the choice was not kept: $(cat "$data/settings.json")"; exit 1; }

out=$(printf 'level normal 2\nseconds 4\ntext MovesLabel\n' | run --language en --script -)
[[ "$out" == *'"text":"Moves"'* ]] || { echo "--language en: $out"; exit 1; }

set +e
err=$(printf 'language fr\n' | headless --script - 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 2 && "$err" == *'line 1'*'unknown language "fr"'* ]] || { echo "language fr: $status $err"; exit 1; }
echo ok
