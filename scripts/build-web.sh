#!/usr/bin/env bash
# Builds the browser version into build-web/ (or the folder given): pillars.html with its .js,
# .wasm and .data. Installs what is missing and builds the web libraries once into a cache.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
jobs="${PILLARS_JOBS:-$(nproc 2>/dev/null || echo 2)}"

bash "$root/scripts/setup.sh" --web
# emcc's JavaScript tools need Debian's node-acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
deps="$(PILLARS_JOBS="$jobs" bash "$root/platform/web/build-deps.sh" | tail -n1)"

# The font, cut down to the characters the game can show: every non-ASCII character in the
# game's sources and levels, and printable ASCII.
mkdir -p "$build/font"
python3 - "$root" "$build/font/chars.txt.new" <<'PY'
import pathlib, sys
root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7f)}
for folder in ["app", "data", "puzzle", "board", "presentation", "menus", "tutorial", "ads", "scenes", "platform",
               "resources/Levels"]:
    for f in (root / folder).rglob("*"):
        if f.suffix in {".cpp", ".h", ".json"}:
            chars.update(c for c in f.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7f)
pathlib.Path(sys.argv[2]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
font="$build/font/pillars.ttf"
if [ ! -f "$font" ] || ! cmp -s "$build/font/chars.txt.new" "$build/font/chars.txt"; then
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --font-number=0 \
    --text-file="$build/font/chars.txt.new" --output-file="$font" --no-hinting --desubroutinize
  mv "$build/font/chars.txt.new" "$build/font/chars.txt"
else
  rm "$build/font/chars.txt.new"
fi

emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPILLARS_WEB_DEPS="$deps" \
  -DPILLARS_WEB_FONT="$font" >/dev/null
cmake --build "$build" --target pillars -j "$jobs"
ls -l "$build"/pillars.{html,js,wasm,data}
