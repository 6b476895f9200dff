#!/usr/bin/env bash
# Builds the .deb, checks its control fields, runs lintian on it (any error or warning fails),
# unpacks it into a scratch root with dpkg-deb -x and checks the unpacked game there
# (packaging/check-tree.sh). $1: the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
deb=$(bash "$root/scripts/package.sh" "$build")
echo "$deb ($(du -h "$deb" | cut -f1))"
fail() { echo "test-deb: $*" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ "$(dpkg-deb -f "$deb" Package)" = pillars ] || fail "package is not named pillars"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libgles2 libfontconfig1 fonts-wqy-microhei; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" || fail "lintian found errors or warnings"
elif [ "${CI:-}" = "true" ]; then
  fail "lintian is not installed"
else
  echo "test-deb: lintian not installed, skipped"
fi
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
[ -x "$unpacked/usr/games/pillars" ] && [ ! -e "$unpacked/usr/bin" ] || fail "the program is not in /usr/games alone"
bash "$root/packaging/check-tree.sh" "$unpacked" /usr "$root"
