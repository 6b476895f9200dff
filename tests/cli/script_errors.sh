#!/bin/bash
# A script line that cannot run stops the run with status 2 and names its line.
# $1: the pillars binary, $2: the source tree.
set -uo pipefail
bin=$1
src=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

expect_error() {  # script, line number
  local err status
  err=$(printf '%b' "$1" | "$bin" --headless --data-dir "$data" --resources "$src/resources" --script - 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 || "$err" != *"line $2"* ]]; then
    echo "script '$1': status $status, stderr: $err (want 2 and line $2)"
    exit 1
  fi
}

expect_error 'dump\nfly away\n' 2
expect_error '# comment\nlevel normal 999\n' 2
expect_error 'level sideways 1\n' 1
expect_error 'level normal 2\ntap 3:3\n' 2
expect_error 'level normal 2\nframes -4\n' 2
expect_error 'level normal 2\nclick NoSuchButton\n' 2
expect_error 'level normal 2\ntext NoSuchText\n' 2
expect_error 'key space\n' 1

# The level that could not be chosen created no save files.
bad=$(mktemp -d)
printf 'level normal 999\n' | "$bin" --headless --data-dir "$bad" --resources "$src/resources" --script - 2>/dev/null
if [[ -n "$(ls -A "$bad")" ]]; then echo "files created by a failed line: $(ls "$bad")"; rm -rf "$bad"; exit 1; fi
rm -rf "$bad"
echo "script_errors: ok"
