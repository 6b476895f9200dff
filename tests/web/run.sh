#!/usr/bin/env bash
# Runs the browser test: installs playwright-core (npm ci, once per lock file) into a cache
# outside the tree and drives Debian's Chromium. Without node or chromium it skips (status 77),
# except in CI, where that is a failure.
# $1: build-web folder, $2: where to write the phone screenshot (optional).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
shot="${2:-}"
missing=()
command -v node >/dev/null || missing+=(node)
command -v npm >/dev/null || missing+=(npm)
[ -x "${PILLARS_CHROMIUM:-/usr/bin/chromium}" ] || missing+=(chromium)
if [ ${#missing[@]} -gt 0 ]; then
  echo "browser test: missing ${missing[*]} (scripts/setup.sh --web installs them)"
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi
modules="$(bash "$here/npm-modules.sh")"
exec node "$here/browser_test.js" "$build" "$modules" $shot
