#!/usr/bin/env bash
# Builds the Python module and a C++ host in a Release configuration
# (build-bench) and prints the module's cost per call beside the host's,
# with their ratio, from one run (bench/python/module_calls.py).
# Usage: scripts/bench-python.sh [ITERATIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string
# concatenation, a known false positive of that compiler; they stay warnings.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPEVO_BUILD_BENCHMARKS=ON -DPEVO_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-error=restrict >/dev/null
cmake --build build-bench --target pevo-host-calls pevo_catalog_native sample_catalog
env -u PEVO_CATALOG_DIR PYTHONPATH=build-bench/python /usr/bin/python3 bench/python/module_calls.py \
    build-bench/bin/pevo-host-calls build-bench/catalog/sample "${1:-2000}"
