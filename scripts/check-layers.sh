#!/usr/bin/env bash
# The record store's layering, checked on the source tree:
#   - nothing under platform/qbase names a record class of the catalogue (as a
#     string literal) or one of its attribute numbers (those that
#     schema/CatalogSchema.h defines), so that the store stays generic;
#   - nothing under platform/qbase/format or platform/qbase/reader includes
#     platform/qbase/files, the whole-store operations built on them.
# Prints each breach and exits 1 when there is one.
# Usage: scripts/check-layers.sh [source root (default: this checkout)]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

store=platform/qbase
schema=schema/CatalogSchema.h
breaches=0
report() {
  echo "check-layers: $1:" >&2
  echo "$2" | sed 's/^/  /' >&2
  breaches=$((breaches + 1))
}

classes=$(sed -nE 's/^inline constexpr std::string_view k[A-Za-z]+Class = "([A-Z]+)";.*/\1/p' "$schema")
numbers=$(sed -nE 's/^inline constexpr short kAttr[A-Za-z]+ = ([0-9]+);.*/\1/p' "$schema")
[ -n "$classes" ] && [ -n "$numbers" ] || { echo "check-layers: no classes or attributes found in $schema" >&2; exit 2; }

class_pattern="\"($(echo "$classes" | paste -sd'|'))\""
number_pattern="(^|[^0-9A-Za-z_.])($(echo "$numbers" | paste -sd'|'))([^0-9A-Za-z_]|$)"

if found=$(grep -rnE "$class_pattern" "$store"); then
  report "$store names a record class of the catalogue" "$found"
fi
if found=$(grep -rnE "$number_pattern" "$store"); then
  report "$store names an attribute number of the catalogue" "$found"
fi
if found=$(grep -rnE '#[[:space:]]*include[[:space:]]*"platform/qbase/files/' "$store/format" "$store/reader"); then
  report "$store/format or $store/reader includes $store/files" "$found"
fi

[ "$breaches" -eq 0 ] || exit 1
echo "check-layers: ok"
