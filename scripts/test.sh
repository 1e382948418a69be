#!/usr/bin/env bash
# Builds everything (game, tools, tests, benchmarks) and runs every test, headless; then the unit
# suite and the end-to-end scripts again under ASan and UBSan, each fuzz target for 30 s (one clang
# build serves both), and the browser build played in headless Chromium (scripts/web.sh --test; its
# libraries come from a cache once built). Arguments go to the first ctest run and skip the rest.
#
# The browser build (its packages, libraries and game) is made beside the other steps: on a small
# machine it takes the cores they leave idle (package installs, serial configure checks, links,
# tests that wait on each other). It shares the cores evenly while the other builds compile, and
# runs at the lowest priority while tests and fuzzers run, so that no timed step is slowed. Only
# the browser test waits for the end, to run alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
web_pid=
# web_priority NICE: the browser build's share from now on. It runs in its own session, which the
# kernel may schedule as one group (autogroup), where only the group's nice value counts against
# other groups; without that, its processes' own. Going back to 0 needs root; otherwise it stays.
web_priority() {
  [ -n "$web_pid" ] || return 0
  { echo "$1" >"/proc/$web_pid/autogroup"; } 2>/dev/null || true
  renice -n "$1" -g "$web_pid" >/dev/null 2>&1 || true
}
if [ $# -eq 0 ]; then
  mkdir -p build
  web_log=$PWD/build/web-prepare.log
  web_installed=$PWD/build/web-packages-installed
  rm -f "$web_installed"
  # Its own session, so that a failure elsewhere stops all of it.
  setsid bash -c 'scripts/deps.sh web-test && touch "$1" && exec scripts/web.sh --test --prepare' \
    web-prepare "$web_installed" >"$web_log" 2>&1 </dev/null &
  web_pid=$!
  trap '[ -z "$web_pid" ] || kill -- "-$web_pid" 2>/dev/null || true' EXIT
fi
# Line tables only (-g1): backtraces keep file and line, and the build takes a quarter less time.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DWORDHUNT_TESTS=ON -DWORDHUNT_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
if [ -n "$web_pid" ]; then
  # Some tests read the package database (the Debian package's dependencies): not while apt-get
  # is still writing it.
  while [ ! -e "$web_installed" ] && kill -0 "$web_pid" 2>/dev/null; do sleep 1; done
fi
web_priority 19
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
if [ $# -eq 0 ]; then
  web_priority 0
  scripts/sanitize.sh --build-only
  web_priority 19
  scripts/sanitize.sh
  scripts/fuzz.sh 30
  web_priority 0
  echo "test: waiting for the browser build (its log: $web_log)"
  status=0
  wait "$web_pid" || status=$?
  web_pid=
  cat "$web_log"
  [ "$status" -eq 0 ] || { echo "test: the browser build failed" >&2; exit 1; }
  scripts/web.sh --test
fi
