#!/usr/bin/env bash
# Writes the Debian changelog of the package from CHANGELOG.md: one entry per "## VERSION (DATE)"
# heading, its "- " items as "  * " items. $1: CHANGELOG.md, $2: the maintainer ("Name <mail>").
set -euo pipefail
changelog=$1
maintainer=$2
version="" date=""
finish() {
  [ -n "$version" ] || return 0
  printf '\n -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$date 00:00:00 UTC")"
}
while IFS= read -r line; do
  if [[ "$line" =~ ^##\ ([0-9][0-9A-Za-z.+~-]*)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]]; then
    finish
    version=${BASH_REMATCH[1]} date=${BASH_REMATCH[2]}
    printf 'pillars (%s) unstable; urgency=medium\n\n' "$version"
  elif [ -n "$version" ] && [[ "$line" == "- "* ]]; then
    printf '  * %s\n' "${line#- }"
  elif [ -n "$version" ] && [[ "$line" == "  "?* ]]; then
    printf '    %s\n' "${line#  }"
  fi
done <"$changelog"
finish
