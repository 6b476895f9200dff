#!/usr/bin/env bash
# Builds the game's .deb with CPack into BUILD/packages/ (BUILD: build/ or the first argument)
# and prints its path. Builds first when needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
[ -f "$build/CPackConfig.cmake" ] || bash "$root/scripts/build.sh" "$build"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
rm -f "$build"/packages/pillars_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/packages/pillars_*.deb
