#!/usr/bin/env bash
# Sets up, builds the game alone (no tests or benchmarks) and runs it in a window. Extra
# arguments go to the game. scripts/test.sh builds the rest in the same folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target pillars -j "$(nproc 2>/dev/null || echo 2)"
exec "$root/build/pillars" "$@"
