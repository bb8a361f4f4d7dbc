#!/usr/bin/env bash
# Side by side on this machine: the interpreter's parse and path build of the
# 55,000-block contour program against LinuxCNC's standalone interpreter
# rs274 (package linuxcnc-uspace) reading the same program.
#
#   bench/compare_rs274.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bin/interp_bench"
[[ -x $bench ]] || { echo "no $bench: build first (scripts/run)" >&2; exit 1; }
command -v rs274 >/dev/null || { echo "rs274 not found: apt-get install linuxcnc-uspace" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$bench" --write-programs "$folder"

# rs274: the best of five whole runs (its start takes part of it; a program
# of three blocks shows how much).
best_of_five() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end ms
    start=$(date +%s%N)
    rs274 -g "$1" /dev/null </dev/null >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
  done
  echo "$best"
}
head -n 3 "$folder/contour.nc" >"$folder/start.nc"
echo "M30" >>"$folder/start.nc"
echo "rs274 contour (55,000 blocks): $(best_of_five "$folder/contour.nc") ms, of which start-up about $(best_of_five "$folder/start.nc") ms"

"$bench" --benchmark_filter='first_parse_and_path/contour|^parse_and_path/contour|memory/straight_lines'
