#!/usr/bin/env bash
# Tags a release. Checks that CHANGELOG.md's newest entry, the AppStream entry's newest release,
# the project's version in CMakeLists.txt and the program's --version name one version (the
# changelog and AppStream also one date); then, unless --check is given, makes the annotated tag
# vVERSION on a clean tree.
#   scripts/release.sh [--check] [BIN] [SOURCE]    (BIN: build/pillars, SOURCE: this tree)
set -euo pipefail
check=false
[ "${1:-}" = --check ] && { check=true; shift; }
src="${2:-$(cd "$(dirname "$0")/.." && pwd)}"
bin="${1:-$src/build/pillars}"
fail() { echo "release: $*" >&2; exit 1; }

heading=$(grep -m1 -E '^## ' "$src/CHANGELOG.md" || true)
[[ "$heading" =~ ^##\ ([0-9][^ ]*)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]] ||
  fail "CHANGELOG.md: the newest entry's heading is not '## VERSION (YYYY-MM-DD)': $heading"
version=${BASH_REMATCH[1]} date=${BASH_REMATCH[2]}

release=$(grep -m1 -oE '<release version="[^"]*" date="[^"]*"' "$src/packaging/org.pillars.Pillars.metainfo.xml.in" || true)
[[ "$release" =~ version=\"([^\"]*)\"\ date=\"([^\"]*)\" ]] || fail "the AppStream entry names no release"
[ "${BASH_REMATCH[1]}" = "$version" ] || fail "CHANGELOG.md names $version, the AppStream entry's newest release ${BASH_REMATCH[1]}"
[ "${BASH_REMATCH[2]}" = "$date" ] || fail "CHANGELOG.md dates $version $date, the AppStream entry ${BASH_REMATCH[2]}"

project=$(grep -m1 -oE 'project\(pillars VERSION [^ )]+' "$src/CMakeLists.txt" | awk '{print $3}')
[ "$project" = "$version" ] || fail "CHANGELOG.md names $version, CMakeLists.txt ${project:-no version}"

[ -x "$bin" ] || fail "no program at $bin (build it first)"
program=$("$bin" --version)
[ "$program" = "pillars $version" ] || fail "CHANGELOG.md names $version, $bin --version says '$program' (build again?)"

echo "release: $version ($date) in CHANGELOG.md, AppStream, CMakeLists.txt and --version"
$check && exit 0

cd "$src"
[ -z "$(git status --porcelain)" ] || fail "the tree has changes that are not committed"
git rev-parse -q --verify "refs/tags/v$version" >/dev/null && fail "the tag v$version exists already"
notes=$(awk '/^## /{n++} n==1 && !/^## /' CHANGELOG.md | sed '/^$/d')
git tag -a "v$version" -m "Pillars $version ($date)" -m "$notes"
echo "release: tagged v$version; push it with: git push origin v$version"
