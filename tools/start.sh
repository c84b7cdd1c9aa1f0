#!/usr/bin/env bash
# Builds Cranebase and opens its window from the repository root, where pic/ is found.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cmake --build "$root/build" --target cranebase cranebase-cli
cd "$root"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  example='{"shape": "square", "case": "basic", "fields": {"b": "5", "h": "1.5", "PB": "200", "M": "1000", "F1": "400", "F2": "100", "Fg": "440"}}'
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open; the batch tool works without one:"
  echo "  echo '$example' | build/bin/cranebase-cli"
  echo "$example" | build/bin/cranebase-cli
  exit 0
fi
exec build/bin/cranebase
