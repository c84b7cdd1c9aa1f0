# Sourced by tools/wasm.sh and tools/web.sh: emscripten_configure BUILD_DIR [CMAKE_ARGS...]
# installs Debian's emscripten if missing and configures BUILD_DIR for WebAssembly, without Qt,
# the tests and the benchmarks, with C++ exceptions on (they carry the arithmetic faults) and the
# software extended type, which wasm's long double is not the x87 format for.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

emscripten_configure() {
  local build=$1 root
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  install_missing_packages emscripten nodejs nlohmann-json3-dev
  # Debian's emscripten runs its own JavaScript tools with the system's Node and finds their
  # modules there.
  export NODE_PATH=/usr/share/nodejs

  # nlohmann/json is header-only, but its CMake package would put all of /usr/include (glibc's
  # headers) on em++'s include path: give the build a package of its own with only that library.
  local deps="$build/deps"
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

  emcmake cmake -S "$root" -B "$build" -G Ninja -DCRANEBASE_WINDOW=OFF -DCRANEBASE_SHEET=OFF \
    -DCRANEBASE_BENCH=OFF -DCRANEBASE_TESTS=OFF -Dnlohmann_json_DIR="$deps" \
    -DCMAKE_CXX_FLAGS="-fexceptions" "$@" >/dev/null
  grep -q '^CRANEBASE_EXTENDED:STRING=soft$' "$build/CMakeCache.txt" || {
    echo "$(basename "$0"): the WebAssembly build did not pick the software extended type" >&2
    return 1
  }
}
