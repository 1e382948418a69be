#!/usr/bin/env bash
# The browser test: serves a browser build on the loopback address and plays it in headless
# Chromium (play.cjs). Fails when the browser cannot start or any step does not hold; the whole
# run is bounded (three minutes). Screenshots go to BUILD/screenshots/.
#   tests/web/run.sh BUILD      (scripts/web.sh --test builds and runs it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
[ -f "$build/index.wasm" ] || { echo "browser test: no browser build in $build (scripts/web.sh)" >&2; exit 1; }
[ -n "${NODE_PATH:-}" ] || { echo "browser test: NODE_PATH must reach playwright-core (scripts/web.sh sets it)" >&2; exit 1; }
mkdir -p "$build/screenshots"
log=$(mktemp)
node "$here/serve.mjs" "$build" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do [ -s "$log" ] && break; sleep 0.1; done
url=$(head -1 "$log")
case "$url" in http://127.0.0.1:*) ;; *) echo "browser test: the server did not start: $(cat "$log")" >&2; exit 1 ;; esac
if timeout 180 node "$here/play.cjs" "$url" "$build/screenshots"; then
  echo "browser test: passed (screenshots in $build/screenshots)"
else
  status=$?
  [ "$status" = 124 ] && echo "browser test: FAILED: it took longer than three minutes" >&2
  exit 1
fi
