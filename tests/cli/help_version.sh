#!/usr/bin/env bash
# --help and --version answer at once; a bad flag or flag value is an error with status 2.
set -euo pipefail
bin="$1"
"$bin" --help | grep -q -- "--script FILE"
"$bin" --version | grep -Eq '^pillars [0-9]+\.[0-9]+\.[0-9]+$'
set +e
"$bin" --no-such-flag 2>/tmp/pillars-badflag.$$
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad flag exit status $status"; exit 1; }
grep -q "unknown option '--no-such-flag'" /tmp/pillars-badflag.$$
rm -f /tmp/pillars-badflag.$$
# Multisampling takes 0, 2, 4 or 8 samples.
set +e
"$bin" --msaa 3 2>/tmp/pillars-badflag.$$
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad --msaa exit status $status"; exit 1; }
grep -q -- "--msaa needs 0, 2, 4 or 8" /tmp/pillars-badflag.$$
rm -f /tmp/pillars-badflag.$$
echo ok
