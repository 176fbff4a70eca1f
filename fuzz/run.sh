#!/bin/sh
# Builds the fuzz targets with clang and runs each for a bounded time.
#   fuzz/run.sh SECONDS [BUILD_DIR] [TARGET...]
# SECONDS is the time of each target; with no TARGET every target runs, one
# after another. The committed seed corpus of a target (fuzz/corpus/NAME/)
# is read, never written: new inputs go to a scratch corpus in the build
# directory. A target that finds a fault leaves its input in
# BUILD_DIR/findings/NAME/; the others still run, and the exit is non-zero.
# The compiler is clang++-16 unless PEVO_FUZZ_CXX names another.
set -eu
seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_DIR] [TARGET...]}
root=$(cd "$(dirname "$0")/.." && pwd)
shift
build=${1:-$root/build-fuzz}
[ $# -ge 1 ] && shift
mkdir -p "$build" && build=$(cd "$build" && pwd)
targets=${*:-"store addin authoring recordsource bsdd searchindex ids xlsx"}
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

executable() {
  case $1 in
    store) echo qbase_store_fuzzer ;;
    addin) echo addin_fuzzer ;;
    authoring) echo authoring_fuzzer ;;
    recordsource) echo record_source_fuzzer ;;
    bsdd) echo bsdd_dictionary_fuzzer ;;
    searchindex) echo search_index_fuzzer ;;
    ids) echo ids_fuzzer ;;
    xlsx) echo xlsx_fuzzer ;;
    *) echo "fuzz/run.sh: unknown target $1" >&2; exit 2 ;;
  esac
}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="${PEVO_FUZZ_CXX:-clang++-16}" \
  -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPEVO_BUILD_TESTS=OFF -DPEVO_BUILD_FUZZERS=ON >/dev/null
set --
for name in $targets; do set -- "$@" "$(executable "$name")"; done
cmake --build "$build" --target "$@"

failed=""
for name in $targets; do
  work="$build/fuzz-corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  echo "== fuzzing $name for $seconds s"
  # Memory leaks are findings too: LeakSanitizer runs at the end of each input.
  (cd "$findings" && "$build/bin/$(executable "$name")" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work" "$root/fuzz/corpus/$name") || failed="$failed $name"
done
if [ -n "$failed" ]; then
  echo "fuzz/run.sh: faults found by:$failed (inputs in $build/findings/)" >&2
  exit 1
fi
