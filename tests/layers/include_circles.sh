#!/usr/bin/env bash
# Fails where the sources below src/ include each other in a circle: a module is a source and its
# header (checks/code_checks.cpp and .h), and it depends on every module whose header one of its
# files includes. tsort(1) orders the modules by those dependencies and names a loop where there
# is one.
#   include_circles.sh SRC_DIR
set -euo pipefail
cd "$1"
pairs=$(
  find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort | while read -r file; do
    module=${file%.*}
    sed -n 's|^#include "\([^"]*\)\.h"$|\1|p' "$file" | while read -r used; do
      if [[ -f "$used.h" && $used != "$module" ]]; then
        echo "$module $used"
      fi
    done
  done
)
if ! loops=$(tsort <<<"$pairs" 2>&1 >/dev/null) || [[ -n $loops ]]; then
  echo "include circles among the sources:"
  echo "$loops"
  exit 1
fi
echo "no include circle among $(sort -u <<<"$pairs" | wc -l) dependencies"
