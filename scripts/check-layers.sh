#!/usr/bin/env bash
# The layering of the store and of the tool, checked on the source tree
# (docs/architecture.md, "Which layer may use which"):
#   - nothing under platform/qbase names a record class of the catalogue (as a
#     string literal) or one of its attribute numbers (those that
#     schema/CatalogSchema.h defines), so that the store stays generic;
#   - nothing under platform/qbase/format or platform/qbase/reader includes
#     platform/qbase/files, the whole-store operations built on them;
#   - no engine of the tool, and not the Python module (python/), which
#     reaches the engines as a library, includes a command-line header. The
#     engines are common/, model/, authoring/ and recordsource/, and every
#     file of lint/, diff/, pinids/, search/, site/ and interchange/ that is
#     not a command (*Command.* or *Commands.*). The command-line headers
#     are CLI11's (CLI/...), the tool's ExitStatus.h, Invocation.h and
#     CommandLine.h, every *Command.h and *Commands.h, and everything in
#     query/;
#   - the tool uses the store only through platform/qbase/files/ and
#     platform/qbase/Status.h; the source compilers, authoring/ and
#     recordsource/, also through the store's data model,
#     platform/qbase/format/StoreModel.h;
#   - authoring/ never includes recordsource/, which stands on it.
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

# The lines of C++ files under the given paths that include a header
# matching the extended regular expression $1 (the header's path, in quotes
# or angle brackets), as FILE:LINE:TEXT. Paths that do not exist are skipped.
includes_of() {
  local header=$1
  shift
  local paths=()
  for path in "$@"; do [ -e "$path" ] && paths+=("$path"); done
  [ "${#paths[@]}" -gt 0 ] || return 0
  grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
    "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($header)" "${paths[@]}" || true
}

tool=tools/pevo-catalog
command_line_headers="CLI/|$tool/(ExitStatus|Invocation|CommandLine)\.h|$tool/query/|$tool/([^\">]*/)?[A-Za-z0-9_]*Commands?\.h"
engine_whole="$tool/common $tool/model $tool/authoring $tool/recordsource python"
engine_mixed="$tool/lint $tool/diff $tool/pinids $tool/search $tool/site $tool/interchange"

# shellcheck disable=SC2086  # the lists are words
found=$( {
  includes_of "$command_line_headers" $engine_whole
  # a command's own files (FILE:LINE:TEXT, FILE named *Command.* or *Commands.*) may
  includes_of "$command_line_headers" $engine_mixed | grep -vE '^([^:]*/)?[A-Za-z0-9_]*Commands?\.(h|hpp|cpp):' || true
} )
if [ -n "$found" ]; then
  report "an engine of the tool includes a command-line header" "$found"
fi

# The directories of the tool that may use the store's data model too.
data_model_users="authoring recordsource"
allowed_store='platform/qbase/(files/|Status\.h")'
if found=$(includes_of 'platform/qbase/' tools | grep -vE "[\"<]$allowed_store" |
  grep -vE "^$tool/($(echo $data_model_users | tr ' ' '|'))/[^:]*:[0-9]+:.*[\"<]platform/qbase/format/StoreModel\.h\"" ||
  true) && [ -n "$found" ]; then
  report "the tool reaches into the store beyond platform/qbase/files" "$found"
fi

if found=$(includes_of "$tool/recordsource/" "$tool/authoring") && [ -n "$found" ]; then
  report "$tool/authoring includes $tool/recordsource" "$found"
fi

[ "$breaches" -eq 0 ] || exit 1
echo "check-layers: ok"
