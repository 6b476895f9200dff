#!/usr/bin/env bash
# Checks an installed tree of the game (from cmake --install or an unpacked .deb): only the
# files that belong there, valid desktop and AppStream entries, icons, the manual page, and a
# program that finds its resources without flags. $1: the root, $2: the prefix inside it
# (default /usr), $3: the source tree (optional; its resources must match the installed ones).
set -euo pipefail
root=$(cd "$1" && pwd)
prefix=${2:-/usr}
src=${3:-}
top="$root$prefix"
# The program: bin/ (cmake --install) or games/ (Debian's place for games, the .deb).
bin="$top/bin/pillars"
[ -e "$bin" ] || bin="$top/games/pillars"
id=org.pillars.Pillars
fail() { echo "check-tree: $*" >&2; exit 1; }
# A missing validator fails under CI and is skipped (with a note) elsewhere.
have() {
  command -v "$1" >/dev/null && return 0
  [ "${CI:-}" = "true" ] && fail "$1 is not installed"
  echo "check-tree: $1 not installed, skipped"
  return 1
}

grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$top/share/doc/pillars/copyright" ||
  fail "no machine-readable copyright file"
gzip -dc "$top/share/doc/pillars/changelog.gz" | head -1 | grep -q '^pillars (' || fail "no changelog"

# Only what belongs to the installed game; nothing else from the build folder.
unexpected=$(cd "$root" && find . \( -type f -o -type l \) | sed "s|^\.$prefix/||" | grep -Ev \
  -e '^(bin|games)/pillars$' -e '^share/pillars/' -e '^share/doc/pillars/(copyright|changelog\.gz)$' -e "^share/applications/$id\.desktop$" \
  -e "^share/metainfo/$id\.metainfo\.xml$" -e "^share/icons/hicolor/[0-9]+x[0-9]+/apps/$id\.png$" \
  -e '^share/man/man6/pillars\.6\.gz$' || true)
[ -z "$unexpected" ] || fail "files that do not belong in the install: $unexpected"
if [ -n "$src" ]; then
  diff -r "$src/resources" "$top/share/pillars" >/dev/null || fail "installed resources differ from $src/resources"
fi
for size in 64 128 256 512; do
  icon="$top/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size}x$size PNG"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(0 if head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size) else 1)
PY
done

desktop="$top/share/applications/$id.desktop"
metainfo="$top/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "AppStream names another desktop entry"
if have desktop-file-validate; then desktop-file-validate "$desktop"; fi
if have appstreamcli; then appstreamcli validate --no-net "$metainfo"; fi

# The program: its version is the newest release, and it runs from here without flags.
version=$("$bin" --version)
[[ "$version" =~ ^pillars\ ([0-9.]+)$ ]] || fail "unexpected --version: $version"
grep -q "<release version=\"${BASH_REMATCH[1]}\"" "$metainfo" || fail "AppStream has no release ${BASH_REMATCH[1]}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$(env -u PILLARS_RESOURCES "$bin" --headless --data-dir "$data" --script - <<'SCRIPT'
level normal 1
frames 1
dump
SCRIPT
)
python3 - "$out" <<'PY' || fail "the scripted level did not load from the installed resources: $out"
import json, sys
state = json.loads(sys.argv[1].splitlines()[-1])
assert state["scene"] == 2 and state["level"] == 1 and len(state["heights"]) == 9, state
PY
env -u PILLARS_RESOURCES "$bin" --check-levels | grep -c ': ok:' | grep -qx 2 || fail "--check-levels did not pass both catalogues"

# The manual page documents every option that --help lists and names the installed resources.
page=$(gzip -dc "$top/share/man/man6/pillars.6.gz")
grep -qxF ".I $prefix/share/pillars/" <<<"$page" || fail "the manual page does not name $prefix/share/pillars/"
for flag in $("$bin" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$(echo "$flag" | sed 's/-/\\-/g')" <<<"$page" || fail "the manual page lacks $flag"
done
echo "check-tree: ok ($root$prefix)"
