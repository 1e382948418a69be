#!/usr/bin/env bash
# Regenerates every board of content/boards/ and the three catalogues from the word lists in
# content/words/ and the plan tools/boardgen/plan.json (sizes, words per board, directions, seeds,
# the time rule). The seeds are fixed, so running this again gives the same files byte for byte;
# the test content_regenerates checks that the shipped files are exactly these.
#   tools/boardgen/make_content.sh [path/to/wordhunt-makecontent] [--report]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${1:-${MAKECONTENT:-$root/build/tools/boardgen/wordhunt-makecontent}}"
shift || true
"$tool" "$@" "$root/tools/boardgen/plan.json" "$root/content"
