#!/usr/bin/env bash
# Builds the calculation core and the batch tool for WebAssembly with Debian's emscripten into
# build-wasm/ (no Qt, no tests; the extended type is the software one by itself, since wasm's
# long double is not the x87 format), runs the seeded corpus (LINES lines, 10 000 by default)
# through it under Node and compares the answers byte for byte with the native build's.
#   bash tools/wasm.sh [LINES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lines=${1:-10000}
source "$root/tools/emscripten.sh"

# Node reads and writes the real standard input and output (NODERAWFS).
emscripten_configure "$root/build-wasm" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXE_LINKER_FLAGS="-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1"
cmake --build "$root/build-wasm" --target cranebase-cli

# The native reference and the corpus program.
if [ ! -x "$root/build/bin/cranebase-cli" ] || [ ! -x "$root/build/bin/cranebase-corpus" ]; then
  bash "$root/tools/setup.sh"
  cmake --build "$root/build" --target cranebase-cli cranebase-corpus
fi
# Node newer than 18 would otherwise try its fetch API on emscripten's output.
node_flags=()
if [ "$(node -p 'process.versions.node.split(".")[0]')" -gt 18 ]; then
  node_flags+=(--no-experimental-fetch)
fi
bash "$root/tools/compare_answers.sh" "$lines" "$root/build/bin/cranebase-cli" \
  "node ${node_flags[*]} $root/build-wasm/bin/cranebase-cli.js"
