#!/usr/bin/env bash
# Measures the browser build's budgets (first frame on two mobile networks beside a bare WebGL 2
# page, bytes before it, a repeat visit, the puzzle's frame rate): builds it if needed, then
# prints a Markdown table and a line of JSON. PILLARS_CPUS pins the run (e.g. 0,1 for two cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
[ -f "$build/pillars.html" ] || bash "$root/scripts/build-web.sh" "$build"
modules="$(bash "$root/tests/web/npm-modules.sh")"
pin=()
[ -n "${PILLARS_CPUS:-}" ] && pin=(taskset -c "$PILLARS_CPUS")
exec "${pin[@]}" node "$root/tests/web/budgets.js" "$build" "$modules" "${PILLARS_ROUNDS:-3}"
