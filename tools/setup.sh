#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Cranebase need, if any is
# missing, then configures the build in build/. Safe to run again: it installs nothing twice.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev
  # pdftotext and pdftoppm: the tests read back and render the calculation sheets.
  poppler-utils
  # The start-up benchmark shows both windows on a private X server.
  xvfb
  # 宋体, 楷体_GB2312 and 黑体 are mapped onto these; DejaVu Serif Italic (in -extra) letters the
  # drawings.
  fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-dejavu-core fonts-dejavu-extra
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCRANEBASE_WINDOW=ON -DCRANEBASE_BENCH=ON >/dev/null
