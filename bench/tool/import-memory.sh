#!/usr/bin/env bash
# The memory an import takes: generates bSDD dictionaries and CSV tables of
# the sizes given (bench/tool/generate-interchange.py), imports each with the
# tool and prints its peak resident memory beside the input's size, from one
# run each. With PEVO_AS_LIMIT (bytes), each import runs under that
# address-space limit (prlimit --as) and the line says whether it was
# imported or refused.
# Usage: bench/tool/import-memory.sh [TOOL] [bsdd:MB|csv:MB ...]
#   default: build/default/bin/pevo-catalog bsdd:10 bsdd:100 csv:50
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="${1:-$here/../../build/default/bin/pevo-catalog}"
shift || true
inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=(bsdd:10 bsdd:100 csv:50)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
limit=()
[ -n "${PEVO_AS_LIMIT:-}" ] && limit=(prlimit "--as=$PEVO_AS_LIMIT" --)

for input in "${inputs[@]}"; do
  format="${input%%:*}"
  megabytes="${input#*:}"
  source="$work/$format-$megabytes"
  python3 "$here/generate-interchange.py" "$format" "$megabytes" "$source"
  bytes=$(du -sb "$source" | cut -f1)
  status=0
  /usr/bin/time -f '%M' -o "$work/peak" "${limit[@]}" "$tool" import --from "$format" "$source" -o "$work/out.json" \
    > /dev/null 2> "$work/err" || status=$?
  peak_kb=$(tail -1 "$work/peak")
  outcome="imported"
  [ "$status" -eq 0 ] || outcome="exit $status: $(grep -m1 'pevo-catalog:' "$work/err" || true)"
  awk -v f="$format" -v b="$bytes" -v k="$peak_kb" -v o="$outcome" 'BEGIN {
    printf "%-4s %8.1f MB in  %8.1f MB peak  %5.2fx  %s\n", f, b / 1e6, k * 1024 / 1e6, k * 1024 / b, o }'
  rm -rf "$source" "$work/out.json"
done
