#!/usr/bin/env bash
# scripts/check-layers.sh finds what it must: on a copy of the tree, with an
# include planted for each rule, it fails and names every planted breach,
# and none of the includes the rules allow. Breaches the tree itself holds
# are not this test's business (the Layers test reports those).
# Usage: tests/layers/planted-breaches.sh SOURCE_ROOT
set -euo pipefail
root=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -R "$root/platform" "$root/schema" "$root/tools" "$root/scripts" "$copy/"

tool=tools/pevo-catalog
plant() {  # plant FILE HEADER: FILE (new) includes HEADER, written as given
  mkdir -p "$copy/$(dirname "$1")"
  printf '#include %s\n' "$2" >"$copy/$1"
}
breaches=(
  "$tool/lint/PlantedEngine.cpp|\"$tool/Invocation.h\""
  "$tool/site/PlantedEngine.h|<CLI/CLI.hpp>"
  "$tool/model/PlantedEngine.cpp|\"$tool/query/QueryOutput.h\""
  "$tool/interchange/bsdd/PlantedEngine.cpp|\"$tool/search/SearchCommand.h\""
  "$tool/common/PlantedEngine.cpp|\"$tool/ExitStatus.h\""
  "$tool/search/PlantedStoreUse.cpp|\"platform/qbase/os/FileAccess.h\""
  "$tool/explore/PlantedStoreUse.cpp|\"platform/qbase/format/StoreModel.h\""
  "$tool/authoring/PlantedLoop.cpp|\"$tool/recordsource/CatalogSource.h\""
  "python/src/PlantedFrontEnd.cpp|\"$tool/CommandLine.h\""
)
allowed=(
  "$tool/lint/PlantedCommand.cpp|<CLI/CLI.hpp>"
  "$tool/interchange/PlantedCommands.cpp|\"$tool/ExitStatus.h\""
  "$tool/recordsource/PlantedBuilder.cpp|\"platform/qbase/format/StoreModel.h\""
  "$tool/explore/PlantedFilesUse.cpp|\"platform/qbase/files/ReadStore.h\""
  "$tool/diff/PlantedStatusUse.cpp|\"platform/qbase/Status.h\""
)
for entry in "${breaches[@]}" "${allowed[@]}"; do plant "${entry%%|*}" "${entry#*|}"; done

status=0
output=$("$copy/scripts/check-layers.sh" "$copy" 2>&1) || status=$?
failed=0
if [ "$status" -ne 1 ]; then
  echo "planted-breaches: check-layers.sh exited $status, not 1" >&2
  failed=1
fi
for entry in "${breaches[@]}"; do
  if ! grep -qF "${entry%%|*}:1:" <<<"$output"; then
    echo "planted-breaches: not reported: ${entry%%|*} including ${entry#*|}" >&2
    failed=1
  fi
done
for entry in "${allowed[@]}"; do
  if grep -qF "${entry%%|*}:" <<<"$output"; then
    echo "planted-breaches: reported though allowed: ${entry%%|*} including ${entry#*|}" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "$output" >&2
  exit 1
fi
echo "planted-breaches: every planted breach reported, no allowed include"
