#!/usr/bin/env bash
# Builds the unit suite and the game with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the unit suite, the end-to-end scripts and the whole-game autoplay on them (tests labelled unit
# and e2e; the game links from the objects the unit suite is built from). With
# clang installed the same build (build-sanitize/) also holds the fuzz targets, so that
# scripts/fuzz.sh reuses it instead of compiling everything a third time.
# Usage: scripts/sanitize.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-sanitize
# clang with its libFuzzer runtime builds both; without them g++ builds the unit suite alone.
probe=$(mktemp -d)
if command -v clang++ >/dev/null 2>&1 &&
   echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer,address - -o "$probe/probe" >/dev/null 2>&1; then
  compiler=clang++
  fuzz=ON
else
  compiler=g++
  fuzz=OFF
fi
rm -rf "$probe"
# Debug with -O1: a short compile on small machines, yet fast enough to fuzz (JSON code at -O0
# runs several times slower under the sanitizers); the sanitizers do the checking. Line tables
# (-g1) are all their reports need.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_CXX_COMPILER="$compiler" \
      -DWORDHUNT_SANITIZE=ON -DWORDHUNT_FUZZ="$fuzz" -DWORDHUNT_BENCH=OFF >/dev/null
targets=(wordhunt_tests wordhunt)
[ "$fuzz" = ON ] && targets+=(fuzz_targets)
cmake --build "$build" --target "${targets[@]}"
[ "${1:-}" = "--build-only" ] && exit 0
cd "$build"
# ctest starts the longest tests first when it knows their times; on a first run here it takes
# them from the main build's last run (the whole-game autoplay, started last, ran alone for a
# minute and more with the other cores idle).
costs=Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ] && [ -f "../build/$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "../build/$costs" "$costs"
fi
# Leak checking stays on; a failed check stops the test at once.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/../scripts/lsan.supp" \
  ctest --output-on-failure -j "$(nproc)" -L "unit|e2e"
