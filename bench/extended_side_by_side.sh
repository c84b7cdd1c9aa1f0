#!/usr/bin/env bash
# RunCalculation per foundation type and branch with the native extended type (x87 long double)
# and with the software one, side by side: CPU time per calculation and the ratio.
#   bash bench/extended_side_by_side.sh [extra Google Benchmark flags]
# Builds cranebase_bench and cranebase_bench_other_extended (the core compiled with the other
# type; not part of the normal build) in build/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake --build "$root/build" --target cranebase_bench cranebase_bench_other_extended >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/bin/cranebase_bench" --benchmark_format=csv "$@" 2>/dev/null >"$work/configured.csv"
"$root/build/bin/cranebase_bench_other_extended" --benchmark_format=csv "$@" 2>/dev/null \
  >"$work/other.csv"
configured=$(grep -q '^CRANEBASE_EXTENDED:STRING=soft$' "$root/build/CMakeCache.txt" && echo soft ||
  echo native)
if [ "$configured" = native ]; then
  native="$work/configured.csv" soft="$work/other.csv"
else
  native="$work/other.csv" soft="$work/configured.csv"
fi
# CSV columns: name,iterations,real_time,cpu_time,time_unit,...
awk -F, 'FNR == NR { if ($4 + 0 > 0) native[$1] = $4; next }
  $4 + 0 > 0 && ($1 in native) {
    gsub(/"/, "", $1)
    printf "%-42s %12.0f ns %12.0f ns %8.2f\n", $1, native["\"" $1 "\""], $4, $4 / native["\"" $1 "\""]
  }
  BEGIN { printf "%-42s %15s %15s %8s\n", "Benchmark (CPU time)", "native", "soft", "ratio" }' \
  "$native" "$soft"
