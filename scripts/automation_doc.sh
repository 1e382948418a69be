#!/usr/bin/env bash
# Writes the step list of docs/automation.md from the program's own table (wordhunt --help), so
# that the docs never drift from what the parser reads. Usage: scripts/automation_doc.sh [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/wordhunt}
doc=docs/automation.md
steps=$("$binary" --help | sed -n '/^Script steps/,/^A target T/p' | sed '1d;$d')
[ -n "$steps" ] || { echo "no step list in $binary --help" >&2; exit 1; }
awk -v steps="$steps" '
  /^<!-- steps: begin/ { print; print "```"; print steps; print "```"; skip = 1; next }
  /^<!-- steps: end/ { skip = 0 }
  !skip { print }
' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
