#!/usr/bin/env bash
# Measures the browser build's budgets (gzip download, first frame, puzzle frame rate) on two
# cores: builds it if needed, then prints one line of JSON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
[ -f "$build/pillars.html" ] || bash "$root/scripts/build-web.sh" "$build"
modules="$(bash "$root/tests/web/npm-modules.sh")"
exec taskset -c 0,1 node "$root/tests/web/budgets.js" "$build" "$modules"
