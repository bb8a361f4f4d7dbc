#!/usr/bin/env bash
# Whole process against whole process, on this machine: nctrace opening the
# 55,000-block contour program (parse, path build and replay, its trace
# thrown away) against LinuxCNC's standalone interpreter rs274 reading the
# same program in its own dialect. The two run in turn, five times each; the
# best wall time and the best peak memory of each are printed with the
# ratios. The interpreter's own benchmark figures follow.
#
#   bench/compare_rs274.sh [build folder, default build]
#
# rs274 is the one of the package linuxcnc-uspace when that is installed;
# otherwise the package is downloaded (apt-get download) and unpacked into a
# temporary folder, together with the libraries it needs that this system
# lacks. Peak memory is measured by /usr/bin/time (package time).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
nctrace="$build/bin/nctrace"
bench="$build/bin/interp_bench"
for tool in "$nctrace" "$bench"; do
  [[ -x $tool ]] || { echo "no $tool: build first (cmake --build $build --target nctrace interp_bench)" >&2; exit 1; }
done

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
if [[ ! -x /usr/bin/time ]]; then
  echo "compare_rs274: installing time (for /usr/bin/time)"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends time >/dev/null ||
    { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# The peer, installed or unpacked.
rs274=$(command -v rs274 || true)
peer_libraries=""
if [[ -z $rs274 ]]; then
  peer="$folder/peer"
  mkdir -p "$peer/debs"
  echo "compare_rs274: rs274 is not installed; unpacking linuxcnc-uspace into a temporary folder"
  (cd "$peer/debs" && apt-get download linuxcnc-uspace >/dev/null 2>&1) ||
    { echo "cannot download linuxcnc-uspace (apt-get update first?)" >&2; exit 1; }
  deb=$(ls "$peer"/debs/linuxcnc-uspace_*.deb)
  dpkg -x "$deb" "$peer/root"
  rs274="$peer/root/usr/bin/rs274"
  peer_libraries="$peer/root/usr/lib:$peer/root/usr/lib/x86_64-linux-gnu"
  unresolved() { LD_LIBRARY_PATH=$peer_libraries ldd "$rs274" | grep -c "not found" || true; }
  # The libraries it needs come from the run-time library packages it
  # depends on that are not installed, taken one at a time until none is
  # missing.
  for package in $(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ :].*//' | grep '^lib' | grep -v -- '-dev$'); do
    [[ $(unresolved) -eq 0 ]] && break
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] && continue
    (cd "$peer/debs" && apt-get download "$package" >/dev/null 2>&1) || continue
    dpkg -x "$(ls "$peer"/debs/"${package}"_*.deb | head -n 1)" "$peer/root"
  done
  if [[ $(unresolved) -ne 0 ]]; then
    echo "rs274 still lacks libraries:" >&2
    LD_LIBRARY_PATH=$peer_libraries ldd "$rs274" | grep "not found" >&2
    exit 1
  fi
fi
# An empty tool table: the program changes no tools, and an unpacked peer
# has no default one.
: >"$folder/tool.tbl"

# The contour program in both dialects: the same blocks, for rs274 between
# the "%" lines that delimit an RS274/NGC file.
"$bench" --write-programs "$folder"
{ echo "%"; cat "$folder/contour.nc"; echo "%"; } >"$folder/contour.ngc"

# One run: "milliseconds kilobytes"; the run must succeed.
measure() {
  local start end
  start=$(date +%s%N)
  if ! LD_LIBRARY_PATH=$2 /usr/bin/time -f %M -o "$folder/memory" "${@:3}" </dev/null >/dev/null 2>"$folder/stderr"; then
    echo "$1 failed:" >&2
    cat "$folder/stderr" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$folder/memory")"
}

best_ms=(999999 999999)
best_kb=(999999999 999999999)
for _ in 1 2 3 4 5; do
  i=0
  for run in nctrace rs274; do
    if [[ $run == nctrace ]]; then
      result=$(measure nctrace "${LD_LIBRARY_PATH:-}" "$nctrace" --at 0 0 0 "$folder/contour.nc")
    else
      result=$(measure rs274 "$peer_libraries" "$rs274" -t "$folder/tool.tbl" -g "$folder/contour.ngc" /dev/null)
    fi
    read -r ms kb <<<"$result"
    (( ms < best_ms[i] )) && best_ms[i]=$ms
    (( kb < best_kb[i] )) && best_kb[i]=$kb
    i=$((i + 1))
  done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
megabytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo
echo "contour program, 55,000 blocks, whole process, best of five:"
printf '  %-8s %8s ms %8s MB\n' nctrace "${best_ms[0]}" "$(megabytes "${best_kb[0]}")"
printf '  %-8s %8s ms %8s MB\n' rs274 "${best_ms[1]}" "$(megabytes "${best_kb[1]}")"
printf '  %-8s %11s %11s   (nctrace / rs274)\n' ratio "$(ratio "${best_ms[0]}" "${best_ms[1]}")" \
  "$(ratio "${best_kb[0]}" "${best_kb[1]}")"
echo

"$bench" --benchmark_filter='first_parse_and_path/contour|^parse_and_path/contour|memory/straight_lines'
