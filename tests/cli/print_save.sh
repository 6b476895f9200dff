#!/usr/bin/env bash
# --print-save shows a progress and a status file (built here byte by byte as MS-NRBF) as JSON;
# a damaged or foreign file is one error line and exit status 1.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

byte() { local e; printf -v e '\\x%02x' $(($1 & 255)); printf "$e"; }
i16() { byte "$1"; byte $(($1 >> 8)); }
i32() { byte "$1"; byte $(($1 >> 8)); byte $(($1 >> 16)); byte $(($1 >> 24)); }
str() {  # length-prefixed string (7-bit length)
  local n=${#1}
  if [ "$n" -lt 128 ]; then byte "$n"; else byte $(((n & 127) | 128)); byte $((n >> 7)); fi
  printf "%s" "$1"
}
lib="Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
list="System.Collections.Generic.List\`1[[LevelSceneController+PlayerData, $lib]]"
header() { byte 0; i32 1; i32 -1; i32 1; i32 0; byte 12; i32 2; str "$lib"; }

{ # status: gamePlayed 3, sound off, 1 skip
  header
  byte 5; i32 1; str "MenuSceneController+PlayerStatus"; i32 3; str gamePlayed; str isSoundOn; str skips
  byte 0; byte 0; byte 0; byte 2; byte 1; byte 8; i32 2
  byte 3; byte 0; i32 1
  byte 11
} >"$dir/player_status.player"

{ # progress: level 1 won with two stars in 7 moves, level 2 open; capacity 4
  header
  byte 5; i32 1; str "LevelSceneController+PlayerDataList"; i32 1; str playerData; byte 3; str "$list"; i32 2
  byte 9; i32 3
  byte 4; i32 3; str "$list"; i32 3; str _items; str _size; str _version
  byte 4; byte 0; byte 0; str "LevelSceneController+PlayerData[]"; i32 2; byte 8; byte 8
  byte 9; i32 4; i32 2; i32 2
  byte 7; i32 4; byte 0; i32 1; i32 4; byte 4; str "LevelSceneController+PlayerData"; i32 2
  byte 9; i32 5; byte 9; i32 6; byte 13; byte 2
  byte 5; i32 5; str "LevelSceneController+PlayerData"; i32 3; str levelNumber; str stars; str moves
  byte 0; byte 4; byte 0; byte 2; str "LevelSceneController+Stars"; i32 2; byte 7; i32 2
  byte 1
  byte 5; i32 -7; str "LevelSceneController+Stars"; i32 1; str value__; byte 0; byte 10; i32 2; byte 2
  i16 7
  byte 1; i32 6; i32 5
  byte 2
  byte 1; i32 -8; i32 -7; byte 0
  i16 0
  byte 11
} >"$dir/normal_levels.player"

out=$("$bin" --print-save "$dir/player_status.player")
[ "$out" = '{"class":"MenuSceneController+PlayerStatus","gamePlayed":3,"isSoundOn":false,"skips":1}' ] ||
  { echo "status printed as: $out"; exit 1; }
out=$("$bin" --print-save "$dir/normal_levels.player")
expected='{"class":"LevelSceneController+PlayerDataList","playerData":[{"levelNumber":1,"stars":"TWO","moves":7},{"levelNumber":2,"stars":"ZERO","moves":0}]}'
[ "$out" = "$expected" ] || { echo "progress printed as: $out"; exit 1; }

# Damaged (cut short), not a save file at all, and missing: one error line each, status 1.
head -c 60 "$dir/normal_levels.player" >"$dir/cut.player"
printf 'hello' >"$dir/hello.player"
for f in "$dir/cut.player" "$dir/hello.player" "$dir/missing.player"; do
  set +e
  "$bin" --print-save "$f" >"$dir/out" 2>"$dir/err"
  status=$?
  set -e
  [ "$status" -eq 1 ] || { echo "$f: exit status $status"; exit 1; }
  [ ! -s "$dir/out" ] || { echo "$f: printed $(cat "$dir/out")"; exit 1; }
  [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q "^pillars: $f: " "$dir/err" || { echo "$f: stderr: $(cat "$dir/err")"; exit 1; }
done
# A class name from the file reaches the terminal with its control characters escaped.
python3 - "$dir/player_status.player" "$dir/escape.player" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
name = b"MenuSceneController+PlayerStatus"
open(sys.argv[2], "wb").write(data.replace(name, b"\x1b]0;T\x07\x1b[2J" + name[10:]))
PY
set +e
"$bin" --print-save "$dir/escape.player" >"$dir/out" 2>"$dir/err"
set -e
if grep -q $'\x1b' "$dir/err" || ! grep -qF '\u001B]0;T\u0007\u001B[2J' "$dir/err"; then
  echo "control characters reached the terminal: $(od -c "$dir/err" | head -5)"
  exit 1
fi
echo ok
