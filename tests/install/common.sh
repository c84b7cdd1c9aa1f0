# Sourced by the install and package tests.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
app_id=io.github.cranebase.Cranebase
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: run tools/setup.sh" >&2; exit 1; }
  done
}

# The value of KEY in the [Desktop Entry] group of FILE.
desktop_value() {
  local line
  while IFS= read -r line; do
    if [ "${line%%=*}" = "$1" ]; then
      printf '%s\n' "${line#*=}"
    fi
  done <"$2"
}

# Files and symbolic links under DIR, relative to it, sorted.
tree_of() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

expect_same_list() {
  local what=$1 expected=$2 actual=$3
  if ! diff -u "$expected" "$actual" >&2; then
    fail "$what differs from the expected list (- expected, + actual)"
  fi
}

# Starts the installed window PROGRAM offscreen in DIRECTORY, as a user starts it from a shell
# there, with the spy library SPY (window_spy.cpp) preloaded to report what it shows, and checks
# its exit status and report.
#   expect_window SPY PROGRAM DIRECTORY STATUS EXPECTED_OUTPUT WHAT
expect_window() {
  local spy=$1 program=$2 directory=$3 want_status=$4 want_output=$5 what=$6 status=0 output
  output=$(cd "$directory" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    LC_ALL=C.UTF-8 LD_PRELOAD="$spy" "$program" 2>"$work/window.err") || status=$?
  if [ "$status" -ne "$want_status" ] || [ "$output" != "$want_output" ]; then
    cat "$work/window.err" >&2
    fail "$what: status $status, output:"$'\n'"$output"$'\n'"expected status $want_status:"$'\n'"$want_output"
  fi
}
