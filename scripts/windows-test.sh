#!/usr/bin/env bash
# The Windows x86-64 stage: cross-builds the windows preset with MinGW-w64,
# runs its whole test suite under Wine, then checks that the Windows tool
# gives the Linux tool's answers on a catalogue that the Linux tool built.
# As root it installs the cross compiler and Wine when missing; otherwise it
# prints the apt-get line to run.
# Usage: scripts/windows-test.sh   (PEVO_LINUX_TOOL: see windows-crosscheck.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 jq

# One Wine prefix and one Wine server for the stage, both in the build
# directory; the server starts Wine's own services once, for every test
# discovery and test run, and stops when the stage ends, however it ends.
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p 2>/dev/null || true  # already running: kept
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

cmake --preset windows
cmake --build --preset windows
# Wine on a loaded machine now and then fails a run that printed nothing of
# the program's own (its loader or the host's giving up around it): the
# tests that failed run once more, and a test that fails twice fails the
# stage.
ctest --preset windows || ctest --preset windows --rerun-failed
scripts/windows-crosscheck.sh
