#!/usr/bin/env bash
# Installs the Debian packages Word Hunt needs, when any is missing. As root it runs apt-get
# itself; otherwise it prints the line to run and fails.
# Usage: scripts/deps.sh [play|web|web-test]
#   play: only what building and playing the game need
#   web: what the browser build needs (scripts/web.sh); web-test: and its browser test
set -euo pipefail
play=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev fonts-dejavu-core ca-certificates)
# Tests, benchmarks, sanitizers and fuzzing, content tools, packaging checks.
rest=(libgtest-dev libgmock-dev googletest libbenchmark-dev libboost-dev libsigc++-3.0-dev xvfb xauth
      appstream desktop-file-utils dpkg-dev file lintian wamerican-large wordnet-base openssl
      clang libclang-rt-dev clang-format)
# The browser build; the desktop's development packages say which library versions it builds.
# Emscripten's optimiser runs on node and needs Debian's acorn.
web=(emscripten node-acorn vorbis-tools "${play[@]}")
# What those recommend (printing, network discovery, numpy, ...: about 90 packages) is not needed;
# the desktop sets keep theirs (Xvfb needs the X fonts its package only recommends).
options=()
case "${1:-}" in
  play) packages=("${play[@]}") ;;
  web) packages=("${web[@]}"); options=(--no-install-recommends) ;;
  web-test)
    packages=("${web[@]}" chromium)
    options=(--no-install-recommends)
    # npm may come with a Node.js that is not Debian's; only a machine without one gets Debian's.
    command -v npm >/dev/null || packages+=(npm)
    ;;
  "") packages=("${play[@]}" "${rest[@]}") ;;
  *) echo "usage: scripts/deps.sh [play|web|web-test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}"
