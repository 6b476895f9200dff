#!/usr/bin/env bash
# Runs a browser test: installs playwright-core (npm ci, once per lock file) into a cache
# outside the tree and drives Debian's Chromium. Without node or chromium it skips (status 77),
# except in CI, where that is a failure.
# [--test NAME.js] (default browser_test.js), then the build-web folder and the test's own
# arguments (browser_test.js: where to write the phone screenshot, optional).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
test=browser_test.js
if [ "${1:-}" = "--test" ]; then
  test="$2"
  shift 2
fi
build="$1"
shift
missing=()
command -v node >/dev/null || missing+=(node)
command -v npm >/dev/null || missing+=(npm)
[ -x "${PILLARS_CHROMIUM:-/usr/bin/chromium}" ] || missing+=(chromium)
if [ ${#missing[@]} -gt 0 ]; then
  echo "${test%.js}: missing ${missing[*]} (scripts/setup.sh --web installs them)"
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi
modules="$(bash "$here/npm-modules.sh")"
exec node "$here/$test" "$build" "$modules" "$@"
