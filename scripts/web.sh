#!/usr/bin/env bash
# Builds Word Hunt for the browser (WebAssembly) into build-web/: index.html, wordhunt.js,
# wordhunt.wasm and wordhunt.data.
#
#   scripts/web.sh            install what is missing, build the libraries (once) and the game
#   scripts/web.sh --serve    ... then serve build-web/ on http://127.0.0.1:8080/ (--port N)
#   scripts/web.sh --test     ... then play the first board in headless Chromium (tests/web/)
#   scripts/web.sh --test --prepare   ... all that --test needs, without playing (scripts/test.sh
#                             builds it beside the desktop builds, then plays it at the end)
#
# The libraries the game links (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType) are built for
# wasm from Debian's source packages of the same versions the desktop build uses, fetched with
# apt-get source into a cache outside the work tree ($WORDHUNT_WEB_CACHE, else
# ~/.cache/wordhunt-web) and rebuilt only when a version or their build recipe changes.
# Emscripten's own SDL ports would download at build time, and are too old for the game.
# --jobs N sets the build jobs (default: the number of cores, at most 4).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
test=0
prepare=0
port=8080
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; shift ;;
    --test) test=1; shift ;;
    --prepare) prepare=1; shift ;;
    --port) port="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "usage: scripts/web.sh [--serve [--port N]] [--test [--prepare]] [--jobs N]" >&2; exit 2 ;;
  esac
done

# Emscripten's optimiser runs on node and needs Debian's acorn, installed outside node's own path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cache=${WORDHUNT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordhunt-web}
mkdir -p "$cache"

# --- What the build needs, installed by package name -------------------------------------------
if [ "$test" = 1 ]; then scripts/deps.sh web-test; else scripts/deps.sh web; fi

# --- The five libraries ---------------------------------------------------------------------------
# Source package name and version of the desktop development package each comes with.
libs=(libsdl2-dev freetype:libfreetype-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev)
declare -A src_version
for entry in "${libs[@]}"; do
  bin=${entry##*:}
  read -r name version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$bin")
  src_version[$name]=$version
done
order=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)

# The recipe below is part of the key: changing an option rebuilds.
recipe_key() {
  {
    for n in "${order[@]}"; do echo "$n ${src_version[$n]}"; done
    emcc --version 2>/dev/null | sed -n 1p
    sed -n '/^# --- recipe start/,/^# --- recipe end/p' "$root/scripts/web.sh"
  } | sha256sum | cut -c1-16
}
key=$(recipe_key)
prefix=$cache/libs-$key

# A private deb-src list made from the machine's own Debian entries (same addresses, suites,
# components and keyring), used only by the apt-get calls below: the machine's apt
# configuration is never changed, and no address is written anywhere but into the cache.
fetch_sources() {
  local apt=$cache/apt
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
  : >"$apt/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
           gsub(/(^|\n)#[^\n]*/, "")
           sub(/Types:[^\n]*/, "Types: deb-src")
           print }' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
  done
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Dir::Cache::archives=$apt/archives"
              -o "APT::Get::List-Cleanup=0" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  echo "web.sh: fetching the library sources (apt-get source)"
  apt-get "${opts[@]}" update -qq
  mkdir -p "$cache/sources"
  local n
  for n in "${order[@]}"; do
    (cd "$cache/sources" && apt-get "${opts[@]}" source --download-only -qq "$n=${src_version[$n]}")
  done
}

unpack() { # name -> prints the unpacked source folder
  local n=$1 v=${src_version[$1]} upstream
  upstream=${v#*:}
  upstream=${upstream%-*}
  local tarball
  tarball=$(ls "$cache/sources/${n}_${upstream}.orig.tar."* 2>/dev/null | head -1)
  [ -n "$tarball" ] || return 1
  local dir=$cache/src/$n-$upstream
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir.tmp"
    tar -xf "$tarball" -C "$dir.tmp" --strip-components=1
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

build_libs() {
  local have_all=1 n
  for n in "${order[@]}"; do unpack "$n" >/dev/null || have_all=0; done
  [ "$have_all" = 1 ] || fetch_sources
  rm -rf "$prefix.tmp" "$cache/build"
  mkdir -p "$prefix.tmp"
  local p=$prefix.tmp
  # emcmake adds Emscripten's toolchain; the find root lets each library find the ones before it.
  # Release compiles at -O3. No optimisation level in CMAKE_C_FLAGS: it would reach the links of
  # the hundreds of configure checks too, each then run through Emscripten's optimisers.
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$p" -DCMAKE_FIND_ROOT_PATH="$p"
                -DCMAKE_PREFIX_PATH="$p" -DBUILD_SHARED_LIBS=OFF)
  lib() { # name, cmake options...
    local n=$1
    shift
    local s
    s=$(unpack "$n")
    echo "web.sh: building $n ${src_version[$n]}"
    emcmake cmake -S "$s" -B "$cache/build/$n" "${common[@]}" "$@" >"$cache/build-$n.log" 2>&1 &&
      cmake --build "$cache/build/$n" -j "$jobs" >>"$cache/build-$n.log" 2>&1 &&
      cmake --install "$cache/build/$n" >>"$cache/build-$n.log" 2>&1 ||
      { echo "web.sh: building $n failed; its log:" >&2; tail -30 "$cache/build-$n.log" >&2; exit 1; }
  }
# --- recipe start
  # Only the parts of SDL the game uses: no joystick, haptic, sensor, power, locale, URL or path calls.
  lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF
  lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
# --- recipe end
  rm -rf "$cache/build"
  mv "$p" "$prefix"
  # Older builds of other versions are of no further use.
  local old
  for old in "$cache"/libs-*; do [ "$old" = "$prefix" ] || rm -rf "$old"; done
}

if [ -f "$prefix/.built" ]; then
  echo "web.sh: the libraries are current ($prefix)"
else
  build_libs
  touch "$prefix/.built"
fi

[ "${WORDHUNT_WEB_LIBS_ONLY:-0}" = 1 ] && exit 0

# --- The data package's files ---------------------------------------------------------------------
# The content the game reads at run time (the word lists are for the tools), the two fonts
# (there is no fontconfig in a browser), and the music as Ogg Vorbis: a tenth of the WAV's size.
out=$root/build-web
stage=$out/stage
mkdir -p "$stage/fonts"
stage_content() {
  local s=$stage/content.new
  rm -rf "$s"
  cp -r "$root/content" "$s"
  rm -rf "$s/words"
  local wav ogg
  for wav in "$s"/sounds/*_Music.wav; do
    ogg=${wav%.wav}.ogg
    local cached=$cache/ogg/$(sha256sum "$wav" | cut -c1-16).ogg
    if [ ! -f "$cached" ]; then
      mkdir -p "$cache/ogg"
      oggenc -Q -q 3 -o "$cached.tmp" "$wav" && mv "$cached.tmp" "$cached"
    fi
    cp "$cached" "$ogg"
    rm "$wav"
    local name
    name=$(basename "$wav")
    grep -rl --include='*.json' "sounds/$name" "$s" | xargs -r sed -i "s|sounds/$name|sounds/${name%.wav}.ogg|g"
  done
}
stage_content
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  cp /usr/share/fonts/truetype/dejavu/$f "$stage/fonts/$f"
done
# The link step depends on the stamp: it changes only when a packaged file does.
sum=$( (cd "$stage" && find content.new fonts -type f -print0 | sort -z | xargs -0 sha256sum | sed 's| content.new/| content/|') | sha256sum)
rm -rf "$stage/content"
mv "$stage/content.new" "$stage/content"
[ "$(cat "$stage/stamp" 2>/dev/null)" = "$sum" ] || echo "$sum" >"$stage/stamp"

# --- The game -------------------------------------------------------------------------------------
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DWEB_LIBS="$prefix" \
  -DWEB_STAGE="$stage" >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$jobs"
echo "web.sh: built $out/index.html"

if [ "$test" = 1 ]; then
  # playwright-core drives the system's Chromium (it downloads no browser of its own).
  if [ ! -d "$cache/npm/node_modules/playwright-core" ]; then
    echo "web.sh: installing playwright-core (npm)"
    npm install --prefix "$cache/npm" --no-save --no-audit --no-fund --loglevel=error playwright-core >/dev/null
  fi
  [ "$prepare" = 1 ] || NODE_PATH=$cache/npm/node_modules tests/web/run.sh "$out"
fi
if [ "$serve" = 1 ]; then
  echo "web.sh: serving $out on http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec node "$root/tests/web/serve.mjs" "$out" "$port"
fi
