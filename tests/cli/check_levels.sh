#!/usr/bin/env bash
# --check-levels passes the shipped catalogues and names the level and key of a broken one.
set -euo pipefail
bin="$1"
src="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

levels=$(grep -c '"levelNumber"' "$src/resources/Levels/normal_levels.json")
out=$("$bin" --resources "$src/resources" --check-levels)
echo "$out" | grep -qx "Levels/normal_levels: ok: $levels levels" || { echo "normal: $out"; exit 1; }
echo "$out" | grep -Eqx "Levels/freestyle_levels: ok: [0-9]+ levels" || { echo "freestyle: $out"; exit 1; }

cat >"$dir/bad.json" <<'JSON'
{"levels": [
  {"levelNumber": 1, "columns": [0, 0, 1, 0, 0, -1, 0, 0, 0], "loseStarAt": [3, 5, 10], "mapNumbers": [], "sequence": [90, 90, 90]},
  {"levelNumber": 2, "columns": [0, 0, 1, 0, 0, -1, 0, 0, 0], "loseStarAt": [3, 5, 10], "mapNumbers": [], "sequence": [90, 50, 90]}
]}
JSON
set +e
"$bin" --check-levels "$src/resources/Levels/normal_levels.json" "$dir/bad.json" >"$dir/out" 2>"$dir/err"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "bad catalogue: exit status $status"; exit 1; }
grep -qx "$src/resources/Levels/normal_levels.json: ok: $levels levels" "$dir/out" || { echo "out: $(cat "$dir/out")"; exit 1; }
grep -qF "pillars: $dir/bad.json: level 2: \"sequence\": angle 50 is not one of 0, 45, 90, 135, 180, 225, 270, 315" "$dir/err" ||
  { echo "err: $(cat "$dir/err")"; exit 1; }

# A catalogue above 4 MiB or holding a NUL byte is refused with one message naming the file.
good="$src/resources/Levels/normal_levels.json"
{ cat "$good"; printf '\0{"junk": 1}'; } >"$dir/nul.json"
{ cat "$good"; head -c $((4 * 1024 * 1024)) /dev/zero | tr '\0' ' '; } >"$dir/big.json"
for case in "nul.json:holds a NUL byte" "big.json:more than a catalogue may"; do
  file="$dir/${case%%:*}"
  set +e
  "$bin" --check-levels "$file" >/dev/null 2>"$dir/err"
  status=$?
  set -e
  [ "$status" -eq 1 ] && [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -qF "pillars: $file: " "$dir/err" && grep -qF "${case#*:}" "$dir/err" ||
    { echo "$file: status $status, err: $(cat "$dir/err")"; exit 1; }
done

# A catalogue that leaves a part page of 15 is refused, naming the levels no page would show.
{ echo '{"levels": ['; grep -m16 '"levelNumber": ' "$good" | sed '$ s/,$//'; echo ']}'; } >"$dir/sixteen.json"
set +e
"$bin" --check-levels "$dir/sixteen.json" >/dev/null 2>"$dir/err"
status=$?
set -e
[ "$status" -eq 1 ] && grep -qF "pillars: $dir/sixteen.json: holds 16 levels, not a multiple of 15: the level selection shows pages of 15, so level 16 would be on no page (add 14 or remove 1)" "$dir/err" ||
  { echo "sixteen levels: status $status, err: $(cat "$dir/err")"; exit 1; }
echo ok
