#!/usr/bin/env bash
# Runs the seeded corpus (its first LINES lines) through two builds of the batch tool, one answer
# per line and every load case per line (--all-cases), and fails unless both give the same bytes.
#   tools/compare_answers.sh LINES REFERENCE_COMMAND OTHER_COMMAND
# Each command is split at blanks, e.g. "node --no-experimental-fetch build-wasm/bin/cranebase-cli.js".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lines=$1
read -r -a reference <<<"$2"
read -r -a other <<<"$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/build/bin/cranebase-corpus" --lines "$lines" >"$work/corpus.jsonl"
for mode in single all-cases; do
  flags=(--decimal-separator .)
  [[ $mode == all-cases ]] && flags+=(--all-cases)
  "${reference[@]}" "${flags[@]}" <"$work/corpus.jsonl" >"$work/reference.$mode"
  "${other[@]}" "${flags[@]}" <"$work/corpus.jsonl" >"$work/other.$mode"
  if ! cmp -s "$work/reference.$mode" "$work/other.$mode"; then
    echo "compare_answers: $lines lines ($mode): the answers differ; first difference:" >&2
    diff "$work/reference.$mode" "$work/other.$mode" | head -4 | cut -c1-400 >&2
    exit 1
  fi
  echo "compare_answers: $lines lines ($mode): $(wc -c <"$work/reference.$mode") identical bytes"
done
