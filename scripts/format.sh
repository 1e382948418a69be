#!/usr/bin/env bash
# Formats every tracked C++ source with the root .clang-format; --check changes nothing and fails,
# naming the files, when any source is not formatted (the test command runs it that way).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/deps.sh" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find app platform game tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \))
if [ "${1:-}" = "--check" ]; then
  mapfile -t bad < <(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 8 sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'Not formatted (run scripts/format.sh): %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "All ${#files[@]} C++ sources are formatted."
  exit 0
fi
clang-format -i "${files[@]}"
