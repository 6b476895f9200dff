#!/usr/bin/env bash
# scripts/release.sh --check passes on the tree and names whatever disagrees with the changelog.
set -euo pipefail
bin="$1"
src="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

bash "$src/scripts/release.sh" --check "$bin" "$src" | grep -q "^release: $("$bin" --version | cut -d' ' -f2) (" ||
  { echo "the tree's own versions do not agree"; exit 1; }

# Each case: a sed program on one file of a copy of the tree, and what the check must say.
cases=(
  "CHANGELOG.md|0,/^## [0-9]/s/^## [0-9][^ ]*/## 9.9.9/|the AppStream entry's newest release"
  "CHANGELOG.md|0,/^## [0-9]/s/([0-9-]*)/(2000-01-01)/|the AppStream entry 20"
  "CMakeLists.txt|s/project(pillars VERSION [^ ]*/project(pillars VERSION 9.9.9/|CMakeLists.txt 9.9.9"
  "packaging/org.pillars.Pillars.metainfo.xml.in|0,/<release version/s/<release version=\"[^\"]*\"/<release version=\"9.9.9\"/|newest release 9.9.9"
  "CHANGELOG.md|0,/^## [0-9]/s/^## .*/## Unreleased/|heading is not"
)
for case in "${cases[@]}" "stale program||--version says 'pillars 0.0.1'"; do
  IFS='|' read -r file program expected <<<"$case"
  tree="$dir/tree"
  rm -rf "$tree" && mkdir -p "$tree/packaging"
  for f in CHANGELOG.md CMakeLists.txt packaging/org.pillars.Pillars.metainfo.xml.in; do cp "$src/$f" "$tree/$f"; done
  program_bin="$bin"
  if [ "$file" = "stale program" ]; then
    printf '#!/bin/sh\necho "pillars 0.0.1"\n' >"$dir/old" && chmod +x "$dir/old" && program_bin="$dir/old"
  else
    sed -i "$program" "$tree/$file"
  fi
  if bash "$src/scripts/release.sh" --check "$program_bin" "$tree" >/dev/null 2>"$dir/err"; then
    echo "$file: the check passed after '$program'"; exit 1
  fi
  grep -qF -- "$expected" "$dir/err" || { echo "$file: expected '$expected', got: $(cat "$dir/err")"; exit 1; }
done
echo ok
