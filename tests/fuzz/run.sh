#!/usr/bin/env bash
# Builds the fuzz targets with clang in BUILD_DIR and runs each for SECONDS under a 256 MB memory
# limit: the save-file reader seeded with the fixture files and the crafted seeds (make_seeds.py), the level catalogue reader seeded with the shipped catalogues. Exits non-zero on a finding (the crashing input is left in BUILD_DIR/fuzz-artifacts).
#   usage: tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
seconds="$2"

cxx="${PILLARS_FUZZ_CXX:-}"
if [ -z "$cxx" ]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ not found (apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 2
fi

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPILLARS_FUZZ=ON -DPILLARS_TESTS=OFF -DPILLARS_SDL=OFF -DPILLARS_BENCH=OFF >/dev/null
cmake --build "$build" --target pillars_nrbf_fuzz pillars_catalogue_fuzz -j "$(nproc 2>/dev/null || echo 2)"

# The memory limit is the targets': AddressSanitizer's quarantine of freed memory is kept small
# so that it does not count against it.
# A working corpus in the build dir, seeded with the fixture files (new inputs are added here).
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
cp "$root"/tests/fixtures/mono/*.player "$root"/tests/fixtures/mono/*.nrbf "$root"/tests/fuzz/seeds/* "$corpus"/

ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=32}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  "$build/tests/fuzz/pillars_nrbf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=256 \
  -max_len=32768 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus"

catalogues="$build/fuzz-corpus-catalogue"
mkdir -p "$catalogues"
cp "$root"/resources/Levels/*.json "$root"/tests/fuzz/catalogue-seeds/* "$catalogues"/
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=32}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  "$build/tests/fuzz/pillars_catalogue_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=256 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/catalogue-" "$catalogues"
