#!/usr/bin/env bash
# The same catalogue through both builds of pevo-catalog. The Linux tool
# builds each source; the Windows tool (under Wine) builds it too, and the
# two catalogues must hold the same records (the files differ only in the
# random generation that binds them together). Then every query, asked of
# both tools with --json, must give the same exit status and the same bytes
# on standard output and error: every command for each discipline, and for
# each kind of key (category id, property id, mapped name, standard code,
# numbered value) the first PEVO_CROSSCHECK_KEYS keys and one that is not
# there. The one difference allowed is the order of keys that mix characters
# above U+FFFF with ones from U+E000 to U+FFFF (UTF-16 order on Windows,
# code-point order on Linux); tests/windows/data/wide-order.json pins it.
# Usage: scripts/windows-crosscheck.sh
#   PEVO_WINDOWS_BUILD    build directory of the windows preset (default build-windows)
#   PEVO_LINUX_TOOL       a Linux pevo-catalog (default: built in build-windows-host)
#   PEVO_CROSSCHECK_KEYS  keys of each kind per catalogue (default 40)
set -euo pipefail
cd "$(dirname "$0")/.."

win_build=${PEVO_WINDOWS_BUILD:-build-windows}
wine=cmake/toolchains/run-under-wine.sh
win_tool=$win_build/bin/pevo-catalog.exe
linux_tool=${PEVO_LINUX_TOOL:-}
if [ -z "$linux_tool" ]; then
  cmake -S . -B build-windows-host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEVO_BUILD_TESTS=OFF >/dev/null
  cmake --build build-windows-host --target pevo-catalog >/dev/null
  linux_tool=build-windows-host/bin/pevo-catalog
fi
[ -x "$win_tool" ] || { echo "no $win_tool: build the windows preset first" >&2; exit 2; }
limit=${PEVO_CROSSCHECK_KEYS:-40}

# One Wine server for all the runs, stopped at the end.
export WINEPREFIX=${WINEPREFIX:-$PWD/$win_build/wine}
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p 2>/dev/null || true  # already running: kept
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

work=$win_build/crosscheck
rm -rf "$work"
mkdir -p "$work"
asked=0
failed=0

# run_both ARG...: runs both tools; their outputs land in $work/{linux,windows}.{out,err}
# and their exit statuses in $linux_status and $windows_status.
run_both() {
  linux_status=0 windows_status=0
  "$linux_tool" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
  "$wine" "$win_tool" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
  asked=$((asked + 1))
}

fail() {
  echo "DIFFERENT: $*" >&2
  failed=$((failed + 1))
}

# alike: whether the last run_both gave the same status and the same bytes.
alike() {
  [ "$linux_status" = "$windows_status" ] &&
    cmp -s "$work/linux.out" "$work/windows.out" && cmp -s "$work/linux.err" "$work/windows.err"
}

# show_both: how the last run_both differed: the exit statuses, and the
# first lines where standard output and standard error differ.
show_both() {
  echo "exit $linux_status on Linux, $windows_status on Windows" >&2
  diff "$work/linux.out" "$work/windows.out" | head -20 >&2 || true
  diff "$work/linux.err" "$work/windows.err" | head -10 >&2 || true
}

# same ARG...: both tools answer alike, standard output and error included.
# A command that differs is asked of both once more: in one CI run a Windows
# query exited 1 with nothing on standard error, and thousands of reruns of
# it, alone and 20 at a time, all answered as on Linux. The first difference
# is shown either way, for whoever meets it next; a command that differs
# twice fails the check.
same() {
  run_both "$@"
  alike && return 0
  echo "pevo-catalog $*: the two tools differ; asking both again" >&2
  show_both
  run_both "$@"
  alike && return 0
  if [ "$linux_status" != "$windows_status" ]; then
    fail "pevo-catalog $* exits $linux_status on Linux, $windows_status on Windows"
  else
    fail "pevo-catalog $*"
  fi
  show_both
}

# keys FILTER: the first distinct texts that the jq filter selects in the dump.
keys() { jq -r "[$1] | unique | .[:$limit][]" "$work/dump.json"; }

# Builds SOURCE with both tools into $work/NAME-{linux,windows}: the same
# file sizes, the same records, and both sound.
build_both() {
  local source=$1 name=$2 file
  "$linux_tool" build "$source" -o "$work/$name-linux" >/dev/null
  "$wine" "$win_tool" build "$source" -o "$work/$name-windows" >/dev/null
  for file in Category.ddq Category.qpd Property.qpd ProductDbToPEVO.qpd; do
    [ "$(stat -c %s "$work/$name-linux/$file")" = "$(stat -c %s "$work/$name-windows/$file")" ] ||
      fail "$source: $file built on Windows has another size than the Linux build"
  done
  "$linux_tool" dump "$work/$name-linux" >"$work/linux.dump"
  "$linux_tool" dump "$work/$name-windows" >"$work/windows.dump"
  cmp -s "$work/linux.dump" "$work/windows.dump" || fail "$source: the Windows build holds other records"
  "$linux_tool" verify "$work/$name-windows" >/dev/null || fail "$source: the Windows build does not verify"
}

# Every query of the catalogue built from SOURCE, with keys taken from its
# record-level dump, and one key of each kind that is not there.
crosscheck() {
  local source=$1 name
  name=$(basename "$source" .json)
  build_both "$source" "$name"
  local dir=$work/$name-linux
  "$linux_tool" dump "$dir" >"$work/dump.json"
  local q=(--catalog "$dir")

  same verify "$dir"
  same dump "$dir"
  same dump --authoring "$dir"
  same "${q[@]}" disciplines
  same "${q[@]}" disciplines --json
  same "${q[@]}" units --json
  local key
  while IFS= read -r key; do same "${q[@]}" discipline --json -- "$key"; done \
    < <(keys '.stores[][] | select(.class == "DIS") | .attrs["1600"] // empty'; echo NO-SUCH-DISCIPLINE)
  while IFS= read -r key; do
    same "${q[@]}" category --json -- "$key"
    same "${q[@]}" code --category --json -- "$key"
  done < <(keys '.stores[][] | select(.class == "CAT") | .id'; echo NO-SUCH-CATEGORY)
  while IFS= read -r key; do same "${q[@]}" code --property --json -- "$key"; done \
    < <(keys '.stores[][] | select(.class == "PRT") | .id'; echo NO-SUCH-PROPERTY)
  while IFS= read -r key; do same "${q[@]}" category --mapped-name --json -- "$key"; done \
    < <(keys '.stores[][] | select(.class == "PMD") | .attrs["1507"] // empty'; echo NO-SUCH-NAME)
  while IFS= read -r key; do
    same "${q[@]}" category --standard-code --json -- "$key"
    same "${q[@]}" property --standard-code --json -- "$key"
  done < <(keys '.stores[][] | select(.class == "PMD") | .attrs["1509"] // empty'; echo NO-SUCH-CODE)
  local guid value
  while IFS=$'\t' read -r guid value; do same "${q[@]}" code --property --value "$value" --json -- "$guid"; done \
    < <(keys '.stores[][] | select(.class == "PMD" and .attrs["1110"] == 1)
              | "\(.attrs["1508"] // "")\t\(.attrs["1111"] // 0)"')
}

sources=(tests/tool/data/small-catalog.json)
[ -f catalog/sample/catalog.json ] && sources+=(catalog/sample/catalog.json)
for source in "${sources[@]}"; do crosscheck "$source"; done

# The one allowed difference: the order of a discipline's categories and of
# the unit table when their keys are U+1F525 and U+FF01; all else equal.
build_both tests/windows/data/wide-order.json wide-order
run_both --catalog "$work/wide-order-linux" disciplines --json
[ "$(jq -c '[.disciplines[0].categories[].id]' "$work/linux.out")" = '["C-！","C-🔥"]' ] ||
  fail "Linux does not list the categories in code-point order"
[ "$(jq -c '[.disciplines[0].categories[].id]' "$work/windows.out")" = '["C-🔥","C-！"]' ] ||
  fail "Windows does not list the categories in UTF-16 order"
[ "$(jq -S '.disciplines[0].categories |= sort_by(.id)' "$work/linux.out")" = \
  "$(jq -S '.disciplines[0].categories |= sort_by(.id)' "$work/windows.out")" ] ||
  fail "the wide-order disciplines differ beyond their order"
run_both --catalog "$work/wide-order-linux" units --json
[ "$(jq -c '[.units[].text]' "$work/linux.out")" = '["！","🔥"]' ] ||
  fail "Linux does not list the units in code-point order"
[ "$(jq -c '[.units[].text]' "$work/windows.out")" = '["🔥","！"]' ] ||
  fail "Windows does not list the units in UTF-16 order"

echo "windows-crosscheck: $asked commands asked of both tools, $failed different"
[ "$failed" -eq 0 ]
