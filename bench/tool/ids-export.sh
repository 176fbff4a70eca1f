#!/usr/bin/env bash
# The whole `export --to ids` command on a generated catalogue directory:
# wall time and peak memory (GNU time's maximum resident set size), beside
# `export --to bsdd` of the same catalogue in the same run. Run after
# scripts/bench-tool.sh has built the benchmarks and their catalogues.
# Usage: bench/tool/ids-export.sh [CATEGORIES]   (default 50000)
set -euo pipefail
cd "$(dirname "$0")/../.."
categories="${1:-50000}"
tool=build-bench/bin/pevo-catalog
catalog=$(ls -d build-bench/bench-catalogs/tool/"$categories"-v*/ 2>/dev/null | tail -1)
[ -n "$catalog" ] || { echo "no generated catalogue of $categories categories under build-bench/bench-catalogs/tool (run scripts/bench-tool.sh --benchmark_filter=Ids first)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
measure() {
  local name="$1"; shift
  /usr/bin/time -f "%e %M" -o "$out/time" "$tool" "$@" >/dev/null
  read -r seconds kilobytes <"$out/time"
  printf '%-6s %8.2f s %8.0f MB peak\n' "$name" "$seconds" "$((kilobytes / 1024))"
}
measure ids export --to ids "$catalog" -o "$out/catalog.ids"
measure bsdd export --to bsdd "$catalog" -o "$out/dictionary.json" --organization example --dictionary-code mep
ls -l "$out/catalog.ids" | awk '{printf "IDS file: %.0f MB\n", $5 / 1e6}'
