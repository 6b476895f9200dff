#!/usr/bin/env bash
# The save files' costs in one table: our decode of the 254-level progress file beside Mono's
# BinaryFormatter on the same file, and a save on the main thread, whole, and beside one plain
# write and sync. Needs mcs and mono.   usage: bench/save_bench.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: $0 BUILD_DIR}"
fixtures="$root/tests/fixtures/mono"
work="$(mktemp -d "$build/save-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

mcs -nologo -out:"$work/Assembly-CSharp.dll" -target:library "$fixtures/SaveRecords.cs"
mcs -nologo -out:"$work/MonoDecode.exe" -r:"$work/Assembly-CSharp.dll" "$root/bench/MonoDecode.cs"
mono_us=$(cd "$work" && mono MonoDecode.exe "$fixtures/progress_254.player")

PILLARS_BENCH_DIR="$work" "$build/bench/pillars_save_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
median() {  # benchmark name prefix -> real time in microseconds
  awk -F, -v name="\"$1" 'index($1, name) == 1 && $1 ~ /_median"$/ { printf "%.1f", $3; exit }' "$work/ours.csv"
}
decode=$(median DecodeProgress254)
printf '| Figure | Pillars | Beside | Ratio |\n|---|---|---|---|\n'
printf '| decode of a 254-level progress file | %s µs | Mono BinaryFormatter %s µs | %s × faster |\n' \
  "$decode" "$mono_us" "$(awk -v a="$mono_us" -v b="$decode" 'BEGIN { printf "%.0f", a / b }')"
main=$(median SaveOnTheMainThread/thread:1)
whole=$(median WholeSave)
plain=$(median OneWriteAndSync)
printf '| a save on the main thread | %s µs | the whole save %s µs | |\n' "$main" "$whole"
printf '| the whole save (2 syncs, backup by link) | %s µs | one write + sync %s µs | %s × |\n' \
  "$whole" "$plain" "$(awk -v a="$whole" -v b="$plain" 'BEGIN { printf "%.1f", a / b }')"
