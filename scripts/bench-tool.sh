#!/usr/bin/env bash
# Builds the benchmarks of the tool's own commands in a Release
# configuration (build-bench) and runs them on generated catalogues; the
# catalogues are built on the first run and reused afterwards. The figures
# are copied into bench/tool-results.md by hand, with the machine.
# Usage: scripts/bench-tool.sh [Google Benchmark flags, e.g. --benchmark_filter=Search]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPEVO_BUILD_BENCHMARKS=ON -DPEVO_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-error=restrict
cmake --build build-bench --target pevo-tool-bench
build-bench/bin/pevo-tool-bench "$@"
