#!/usr/bin/env bash
# Installs the default build into a scratch prefix, builds the example host
# against the installed package and runs it on the installed sample catalogue.
# Usage: scripts/example-host.sh   (after the default preset is built)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/install-default-build.sh
prefix="$PWD/build/install"
rm -rf build/example-host
install_default_build "$prefix"
cmake -S examples/host -B build/example-host -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
cmake --build build/example-host
env -u PEVO_CATALOG_DIR build/example-host/pevo-host-example
