#!/usr/bin/env bash
# The memory an import takes: generates bSDD dictionaries and CSV tables of
# the sizes given (bench/tool/generate-interchange.py), imports each with the
# tool and prints its peak resident memory beside the input's size, from one
# run each. With PEVO_AS_LIMIT (bytes), each import runs under that
# address-space limit (prlimit --as) and the line says whether it was
# imported or refused. With PEVO_BEFORE_TOOL (another build of the tool),
# each input is imported by that one too, in the same session, and the line
# says whether the two wrote the same bytes and the same messages.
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

# Imports $source with tool $1, its output kept as its checksum in
# $work/sum-$2 (the outputs of large inputs are large; both tools' messages
# name one file); prints its peak in kB and its outcome.
import_with() {
  local status=0
  /usr/bin/time -f '%M' -o "$work/peak" "${limit[@]}" "$1" import --from "$format" "$source" -o "$work/out.json" \
    > "$work/messages-$2" 2> "$work/err-$2" || status=$?
  if [ -e "$work/out.json" ]; then sha256sum < "$work/out.json" > "$work/sum-$2"; else echo none > "$work/sum-$2"; fi
  rm -f "$work/out.json"
  local outcome="imported"
  [ "$status" -eq 0 ] || outcome="exit $status: $(grep -m1 'pevo-catalog:' "$work/err-$2" || true)"
  echo "$(tail -1 "$work/peak") $outcome"
}

# The peak of $1 kB as the line shows it.
peak_text() {
  awk -v b="$bytes" -v k="$1" 'BEGIN { printf "%8.1f MB peak  %5.2fx", k * 1024 / 1e6, k * 1024 / b }'
}

for input in "${inputs[@]}"; do
  format="${input%%:*}"
  megabytes="${input#*:}"
  source="$work/$format-$megabytes"
  python3 "$here/generate-interchange.py" "$format" "$megabytes" "$source"
  bytes=$(du -sb "$source" | cut -f1)
  line="$(printf '%-4s %8.1f MB in' "$format" "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')")"
  if [ -n "${PEVO_BEFORE_TOOL:-}" ]; then
    read -r before_kb before_outcome < <(import_with "$PEVO_BEFORE_TOOL" before)
    line="$line  before $(peak_text "$before_kb")  now"
  fi
  read -r peak_kb outcome < <(import_with "$tool" now)
  if [ -n "${PEVO_BEFORE_TOOL:-}" ]; then
    same="same output"
    for kind in sum messages err; do cmp -s "$work/$kind-before" "$work/$kind-now" || same="OUTPUTS DIFFER"; done
    [ "$before_outcome" = "$outcome" ] || same="OUTCOMES DIFFER (before: $before_outcome)"
    outcome="$outcome, $same"
  fi
  echo "$line $(peak_text "$peak_kb")  $outcome"
  rm -rf "$source"
done
