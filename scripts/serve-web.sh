#!/usr/bin/env bash
# Builds the browser version if needed and serves build-web/ on http://127.0.0.1:8080/pillars.html
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-web"
bash "$root/scripts/build-web.sh" "$build"  # up to date in seconds when nothing changed
echo "Serving http://127.0.0.1:${PORT:-8080}/pillars.html (Ctrl-C stops)"
exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory "$build"
