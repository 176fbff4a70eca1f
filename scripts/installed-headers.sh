#!/usr/bin/env bash
# Installs the default build into a temporary prefix and compiles every
# installed header alone: a translation unit that includes just that header
# (twice, so that a missing include guard shows too), with only the
# prefix's include directory on the include path, as a host would compile
# it. Names each header that fails, with the compiler's words.
# Usage: scripts/installed-headers.sh   (after the default preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/install-default-build.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/pevo-installed-headers.XXXXXX")
trap 'rm -rf "$work"' EXIT
install_default_build "$work/prefix"
include=$work/prefix/include/pevo
[ -d "$include" ] || { echo "the install holds no $include" >&2; exit 1; }

# The compiler of the default build.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/default/CMakeCache.txt)
cxx=${cxx:-c++}

headers=()
while IFS= read -r header; do headers+=("$header"); done < <(cd "$include" && find . -name '*.h' -printf '%P\n' | sort)
[ ${#headers[@]} -gt 0 ] || { echo "the install holds no header under $include" >&2; exit 1; }

failed=()
for header in "${headers[@]}"; do
  unit=$work/unit.cpp
  printf '#include "%s"\n#include "%s"\n' "$header" "$header" > "$unit"
  if ! "$cxx" -std=c++20 -Werror -Wall -Wextra -fsyntax-only -I "$include" "$unit" 2> "$work/errors"; then
    failed+=("$header")
    echo "FAILS ALONE: $header" >&2
    head -n 20 "$work/errors" | sed 's/^/  /' >&2  # the first errors tell
  fi
done

echo "installed-headers: ${#headers[@]} headers compiled alone, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
