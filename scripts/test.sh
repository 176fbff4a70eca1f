#!/usr/bin/env bash
# Sets up a fresh machine, builds the default configuration and runs the
# whole test suite. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
