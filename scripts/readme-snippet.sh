#!/usr/bin/env bash
# Builds the host of README.md as it stands, the C++ and the CMake lines
# between its "readme-snippet" markers, against the installed package (with
# --as-needed, as Debian's and Ubuntu's toolchains link) and runs it on the
# installed sample catalogue, checking that a name outside ASCII comes out whole.
# Usage: scripts/readme-snippet.sh   (after the default preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/install-default-build.sh
prefix="$PWD/build/install"
work=build/readme-snippet
rm -rf "$work"
mkdir -p "$work"
install_default_build "$prefix"

# The lines between the markers of one block, without the code fences.
snippet() {
  awk -v begin="<!-- readme-snippet: begin $1 -->" -v end="<!-- readme-snippet: end $1 -->" '
    $0 == begin { inside = 1; next }
    $0 == end   { inside = 0 }
    inside && !/^```/' README.md
}
snippet cpp > "$work/main.cpp"
{
  echo 'cmake_minimum_required(VERSION 3.25)'
  echo 'project(ReadmeSnippet LANGUAGES CXX)'
  echo 'set(CMAKE_CXX_STANDARD 20)'
  echo 'add_executable(my-host main.cpp)'
  snippet cmake
} > "$work/CMakeLists.txt"
for part in main.cpp CMakeLists.txt; do
  grep -q . "$work/$part" || { echo "README.md: no snippet for $part between its markers" >&2; exit 1; }
done

cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--as-needed
cmake --build "$work/build"
# In a UTF-8 locale, as a user's terminal is: a name outside ASCII must come
# out whole.
output=$(env -u PEVO_CATALOG_DIR LC_ALL=C.UTF-8 "$work/build/my-host")
printf '%s\n' "$output"
grep -qx 'Ø Nominal diameter (DN)' <<<"$output" ||
  { echo "the README's host did not print 'Ø Nominal diameter (DN)' whole" >&2; exit 1; }
