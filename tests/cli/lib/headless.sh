# Sourced by the command-line tests: $1 is the pillars binary, $2 the source tree. Sets bin, src
# and a data folder removed on exit; `headless ARGS...` runs the game headless on them.
bin=$1
src=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
headless() { "$bin" --headless --data-dir "$data" --resources "$src/resources" "$@"; }
