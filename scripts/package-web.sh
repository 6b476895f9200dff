#!/usr/bin/env bash
# Builds the browser version if needed and packs the files that a static web server needs (the
# site's files, as the service worker lists them) into BUILD/packages/pillars-web-<version>.tar.gz
# (BUILD: build-web/ or the first argument); checks the archive against the list and prints its path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"
bash "$root/scripts/build-web.sh" "$build" >&2  # up to date in seconds when nothing changed
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="pillars-web-$version"
mapfile -t files < <(python3 "$root/platform/web/make_service_worker.py" --list "$build")
mkdir -p "$build/packages"
rm -f "$build"/packages/pillars-web-*.tar.gz
archive="$build/packages/$name.tar.gz"
# The files keep their times: servers derive Last-Modified and ETag from them.
tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u=rw,go=r --transform "s|^|$name/|" \
  -C "$build" -cf - "${files[@]}" | gzip -9 -n >"$archive"
if ! diff <(printf "$name/%s\n" "${files[@]}" | sort) <(tar -tzf "$archive" | sort) >&2; then
  echo "package-web.sh: $archive does not hold exactly the site's files" >&2
  exit 1
fi
echo "$archive"
