#!/usr/bin/env bash
# Builds the Debian package of Cranebase into build/ (cranebase_VERSION_ARCH.deb), with the
# build that tools/setup.sh configures there. Install it with: apt install ./build/cranebase_*.deb
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cmake --build "$root/build"
cd "$root/build"
cpack -G DEB
ls "$root"/build/cranebase_*.deb
