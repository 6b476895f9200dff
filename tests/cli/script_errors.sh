#!/bin/bash
# A script line that cannot run stops the run with status 2 and names its line.
# $1: the pillars binary, $2: the source tree.
set -uo pipefail
source "$(dirname "$0")/lib/headless.sh"

expect_error() {  # script, line number
  local err status
  err=$(printf '%b' "$1" | headless --script - 2>&1 >/dev/null)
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
# Numbers take plain decimal forms only.
expect_error 'level normal 2\nframes +5\n' 2
expect_error 'level normal 2\nseconds 0x1p3\n' 2
expect_error 'level normal 2\nseconds 1e1\n' 2
expect_error 'level normal +2\n' 1

# A script that cannot be read, or a line above 4 KiB, stops the run with status 2 and a message.
expect_failure() {  # what the message holds, then the arguments
  local want=$1 err status
  shift
  err=$(headless "$@" 2>&1 >/dev/null </dev/null)
  status=$?
  if [[ $status -ne 2 || "$err" != *"$want"* ]]; then
    echo "$*: status $status, stderr: $err (want 2 and '$want')"
    exit 1
  fi
}
expect_failure "it is a folder" --script "$data"
expect_failure "line 1: longer than 4096 bytes" --script /dev/zero
long=$(mktemp)
{ echo dump; head -c 5000 /dev/zero | tr '\0' 'x'; echo; } >"$long"
expect_failure "line 2: longer than 4096 bytes" --script "$long"
rm -f "$long"
for seed in 4294967296 18446744073709551616 -1 " 5"; do expect_failure "--seed needs a whole number" --seed "$seed" --script -; done

# The level that could not be chosen created no save files.
bad=$(mktemp -d)
printf 'level normal 999\n' | "$bin" --headless --data-dir "$bad" --resources "$src/resources" --script - 2>/dev/null
if [[ -n "$(ls -A "$bad")" ]]; then echo "files created by a failed line: $(ls "$bad")"; rm -rf "$bad"; exit 1; fi
rm -rf "$bad"
echo "script_errors: ok"
