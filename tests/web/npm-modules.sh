#!/usr/bin/env bash
# Installs the browser tests' npm packages from the committed lock file into a cache keyed by
# that file, and prints the folder that holds node_modules.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${PILLARS_CACHE:-$HOME/.cache/pillars}"
dir="$cache/npm-$(cat "$here/package.json" "$here/package-lock.json" | sha1sum | cut -c1-12)"
if [ ! -f "$dir/.complete" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$here/package.json" "$here/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
  touch "$dir/.complete"
fi
echo "$dir"
