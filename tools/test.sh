#!/usr/bin/env bash
# Checks the formatting of every source, builds everything and runs every test (the window's tests
# on Qt's offscreen platform), runs clang-tidy's bugprone and naming rules over src/, tools/ and
# bench/, then builds the core, the batch tool and their tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs those tests again: any sanitizer report fails
# the test that ran into it. Last, the batch tool built with the software extended type
# (build-soft/) must answer the seeded corpus byte for byte as the native one, and so must the
# WebAssembly build (tools/wasm.sh, 10 000 lines under Node). Then the web page is built and tested
# in headless Chromium (tools/web.sh --test).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"

echo "Checking the formatting (clang-format)"
git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)

cmake --build "$root/build"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

echo "Running clang-tidy (.clang-tidy: bugprone-*, naming)"
run-clang-tidy -quiet -p "$root/build" -j "$(nproc)" "^$root/(src|tools|bench)/.*\.cpp\$" \
  > "$root/build/clang-tidy.log" 2>&1 || {
  grep -E "(error|warning):" "$root/build/clang-tidy.log" | sort -u
  echo "clang-tidy found the problems above (full output: build/clang-tidy.log)"
  exit 1
}

export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
cmake --build "$root/build-asan"
cd "$root/build-asan"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

cmake --build "$root/build-soft" --target cranebase-cli
bash "$root/tools/compare_answers.sh" 100000 "$root/build/bin/cranebase-cli" \
  "$root/build-soft/bin/cranebase-cli"
bash "$root/tools/wasm.sh" 10000
bash "$root/tools/web.sh" --test
