#!/usr/bin/env bash
# Builds the calculation core and the batch tool for WebAssembly with Debian's emscripten into
# build-wasm/ (no Qt, no tests; the extended type is the software one by itself, since wasm's
# long double is not the x87 format), runs the seeded corpus (LINES lines, 10 000 by default)
# through it under Node and compares the answers byte for byte with the native build's.
#   bash tools/wasm.sh [LINES]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lines=${1:-10000}
source "$root/tools/packages.sh"
install_missing_packages emscripten nodejs nlohmann-json3-dev
# Debian's emscripten runs its own JavaScript tools with the system's Node and finds their
# modules there.
export NODE_PATH=/usr/share/nodejs

# nlohmann/json is header-only, but its CMake package would put all of /usr/include (glibc's
# headers) on em++'s include path: give the build a package of its own with only that library.
deps="$root/build-wasm/deps"
mkdir -p "$deps/include"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
cat >"$deps/nlohmann_jsonConfig.cmake" <<CONFIG
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$deps/include")
endif()
CONFIG
cat >"$deps/nlohmann_jsonConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)
CONFIG

# C++ exceptions carry the arithmetic faults: catching them must be on. Node reads and writes the
# real standard input and output (NODERAWFS).
emcmake cmake -S "$root" -B "$root/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCRANEBASE_WINDOW=OFF -DCRANEBASE_SHEET=OFF -DCRANEBASE_BENCH=OFF -DCRANEBASE_TESTS=OFF \
  -Dnlohmann_json_DIR="$deps" -DCMAKE_CXX_FLAGS="-fexceptions" \
  -DCMAKE_EXE_LINKER_FLAGS="-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1" \
  >/dev/null
grep -q '^CRANEBASE_EXTENDED:STRING=soft$' "$root/build-wasm/CMakeCache.txt" || {
  echo "wasm.sh: the WebAssembly build did not pick the software extended type" >&2
  exit 1
}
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
