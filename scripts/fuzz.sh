#!/usr/bin/env bash
# Runs every fuzz target (fuzz/) for SECONDS seconds each (default 30), as many at once as there
# are cores, from seed corpora made of content/, tests/e2e/ and fuzz/seeds/, with a dictionary
# each. Needs clang; without it says so and does nothing. Inputs the fuzzers find are kept in
# build-sanitize/fuzz-corpus/, crashes in build-sanitize/fuzz-artifacts/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed, so there are no fuzz targets to run"
  exit 0
fi
scripts/sanitize.sh --build-only
build=$PWD/build-sanitize
if [ ! -x "$build/fuzz/fuzz_command_line" ]; then
  echo "fuzz: clang's libFuzzer runtime is missing (libclang-rt-dev), so there are no fuzz targets to run"
  exit 0
fi
corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"

# Seeds: name, then the files to start from.
seed() {
  local name=$1
  shift
  mkdir -p "$corpus/$name"
  local f
  for f in "$@"; do
    [ -f "$f" ] && cp "$f" "$corpus/$name/seed-$(echo "$f" | tr '/' '_')"
  done
}
shopt -s nullglob globstar
seed record_reader fuzz/seeds/record_reader/* content/gamedata/*.json content/boards/Bird/*.json
seed content_checker content/boards/**/*.json content/catalogues/*.json content/alphabet.json
seed scene_loader content/scenes/*.json content/templates/*.json
seed automation_parser tests/e2e/*.wh tests/platform/automation/*.wh
seed command_line fuzz/seeds/command_line/*

dict_of() {
  case $1 in
    automation_parser) echo fuzz/automation.dict ;;
    command_line) echo fuzz/command_line.dict ;;
    *) echo fuzz/json.dict ;;
  esac
}

run_one() {
  local name=$1 log="$build/fuzz-$1.log"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -dict="$(dict_of "$name")" -artifact_prefix="$artifacts/$name-" "$corpus/$name" >"$log" 2>&1; then
    echo "fuzz_$name: clean, $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)," \
         "$(ls "$corpus/$name" | wc -l) inputs in the corpus"
  else
    echo "fuzz_$name: FAILED (see $log and $artifacts/)"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log" || true
    return 1
  fi
}
export -f run_one dict_of
export build corpus artifacts seconds
jobs=$(nproc)
status=0
printf '%s\n' record_reader content_checker scene_loader automation_parser command_line |
  xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1
exit $status
