#!/usr/bin/env bash
# A long loop-free program, as CAM surfacing output is: nctrace parses it,
# builds its path and replays it (the trace thrown away). Prints the wall
# time, the peak memory (/usr/bin/time, package time), nctrace's exit
# status (0: ran to its end) and the first program errors it reported.
#
#   bench/large_program.sh [build folder, default build] [blocks, default 2000000]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
blocks=${2:-2000000}
nctrace="$build/bin/nctrace"
bench="$build/bin/interp_bench"
for tool in "$nctrace" "$bench"; do
  [[ -x $tool ]] || { echo "no $tool: build first (cmake --build $build --target nctrace interp_bench)" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$bench" --write-straight "$blocks" "$folder/large.nc"

start=$(date +%s%N)
set +e
/usr/bin/time -f %M -o "$folder/memory" "$nctrace" --at 0 0 0 "$folder/large.nc" </dev/null 2>"$folder/stderr" |
  grep '^E ' >"$folder/errors"
status=${PIPESTATUS[0]}
set -e
end=$(date +%s%N)
printf '%s blocks, loop-free: %s ms, peak %s MB, nctrace exit %s\n' "$blocks" "$(( (end - start) / 1000000 ))" \
  "$(awk -v k="$(tail -n 1 "$folder/memory")" 'BEGIN { printf "%.1f", k / 1024 }')" "$status"
head -n 3 "$folder/errors"
if [[ $status -gt 1 ]]; then head -n 5 "$folder/stderr" >&2; fi
