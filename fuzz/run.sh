#!/bin/sh
# Builds the store fuzzer with clang and runs it for a bounded time.
#   fuzz/run.sh SECONDS [BUILD_DIR]
# The committed seed corpus (fuzz/corpus/) is read, never written: new
# inputs go to a scratch corpus in the build directory. A crash leaves its
# input in the build directory and a non-zero exit.
set -eu
seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build-fuzz}
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPEVO_BUILD_TESTS=OFF -DPEVO_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" --target qbase_store_fuzzer qbase_fuzz_corpus

work="$build/fuzz-corpus"
mkdir -p "$work"
cd "$build"
exec "$build/bin/qbase_store_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$work" "$root/fuzz/corpus"
