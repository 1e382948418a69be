#!/usr/bin/env bash
# Builds Word Hunt and starts it in a window. Extra arguments go to the game (see --help).
# Installs only what building and playing need; a fresh build leaves out tests and benchmarks
# (scripts/test.sh turns them on in the same build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDHUNT_TESTS=OFF -DWORDHUNT_BENCH=OFF >/dev/null
fi
cmake --build build --target wordhunt --parallel "$(nproc)"
exec build/wordhunt "$@"
