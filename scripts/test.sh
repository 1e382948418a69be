#!/usr/bin/env bash
# Builds everything (game, tools, tests, benchmarks) and runs every test, headless; then the
# browser build played in headless Chromium (scripts/web.sh --test; its libraries come from a
# cache once built), the unit suite again under ASan and UBSan, and each fuzz target for 30 s (one
# clang build serves both). Arguments go to the first ctest run and skip the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Line tables only (-g1): backtraces keep file and line, and the build takes a quarter less time.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DWORDHUNT_TESTS=ON -DWORDHUNT_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
if [ $# -eq 0 ]; then
  scripts/web.sh --test
  scripts/sanitize.sh
  scripts/fuzz.sh 30
fi
