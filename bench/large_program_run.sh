#!/usr/bin/env bash
# A long loop-free program of short straight moves, as CAM surfacing output
# is, run by ncrun to its M30 (manual clock, every notification printed and
# thrown away). Prints the wall time, the peak memory (/usr/bin/time, package
# time) and ncrun's exit status (0: ran to its end); the last lines of its
# output show where the run ended.
#
#   bench/large_program_run.sh [build folder, default build] [blocks, default 1000000]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
blocks=${2:-1000000}
ncrun="$build/bin/ncrun"
[[ -x $ncrun ]] || { echo "no $ncrun: build first (cmake --build $build --target ncrun)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Over the work zero, then steps of 0.05 mm in X and 0.03 mm in Y (one
# millisecond each at F3000) that turn back every 500 blocks, so the tool
# shuttles over a 25 x 15 mm patch and never reaches a travel end.
awk -v blocks="$blocks" 'BEGIN {
  print "O0001"
  print "G90 G54 G17 G21 G94 G00 X0 Y0 Z50"
  print "G91 G01 F3000"
  for (i = 3; i < blocks - 1; ++i) {
    if (int((i - 3) / 500) % 2 == 0) print "X0.05 Y0.03"; else print "X-0.05 Y-0.03"
  }
  print "M30"
}' >"$folder/O0001.cnc"

start=$(date +%s%N)
set +e
/usr/bin/time -f %M -o "$folder/memory" "$ncrun" --lang en "$folder/O0001.cnc" </dev/null \
  2>"$folder/stderr" | tail -n 3 >"$folder/last"
status=${PIPESTATUS[0]}
set -e
end=$(date +%s%N)
printf '%s blocks, ncrun: %s ms, peak %s MB, exit %s\n' "$blocks" "$(( (end - start) / 1000000 ))" \
  "$(awk -v k="$(tail -n 1 "$folder/memory")" 'BEGIN { printf "%.1f", k / 1024 }')" "$status"
cat "$folder/last"
if [[ $status -ne 0 ]]; then head -n 5 "$folder/stderr" >&2; fi
