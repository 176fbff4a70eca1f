#!/usr/bin/env bash
# Sets up a fresh machine, builds the library, the tool and the bundled
# sample catalogue, and prints the sample's discipline tree.
# Usage: scripts/try.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
build/default/bin/pevo-catalog disciplines
