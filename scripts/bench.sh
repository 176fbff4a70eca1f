#!/usr/bin/env bash
# Builds the query benchmarks in a Release configuration (build-bench), runs
# them on the generated catalogues of 1, 10 and 50 thousand categories and
# writes the figures, with the machine they came from, to bench/results.md.
# The catalogues are generated on the first run and reused afterwards.
# Usage: scripts/bench.sh [Google Benchmark flags, e.g. --benchmark_filter=Units]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string
# concatenation, a known false positive of that compiler; they stay warnings
# here instead of errors.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPEVO_BUILD_BENCHMARKS=ON -DPEVO_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-error=restrict
cmake --build build-bench --target pevo-query-bench pevo-query-drive
build-bench/bin/pevo-query-bench --pevo_results=bench/results.md "$@"
echo "Figures written to bench/results.md"
