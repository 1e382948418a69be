#!/usr/bin/env bash
# Measures a windowed start: the milliseconds from launching the game to its first frame on
# screen (not its exit), over several runs, with the median; the peak memory of those runs; and,
# with --idle, the CPU the game uses at rest. Runs under Xvfb (a private display it starts and
# stops, unless --display names one).
#
#   scripts/measure_start.sh [--runs N] [--scene NAME] [--binary PATH] [--display :N] [--idle SECONDS]
#
# With --display, use a server started with -noreset (or one that has other clients): see below.
# "launch" counts from just before the program is started (loading its libraries included);
# "program" is the game's own figure from its log line "first frame shown ... after the program
# started", which begins at its first static initialiser. Use a Release build for figures worth
# comparing (the default binary is build-rel/wordhunt when it exists).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
scene=GameCasual
binary=build-rel/wordhunt
[ -x "$binary" ] || binary=build/wordhunt
display=""
idle=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --scene) scene="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --display) display="$2"; shift 2 ;;
    --idle) idle="$2"; shift 2 ;;
    *) echo "measure_start.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "measure_start.sh: no game binary at $binary (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "$display" ]; then
  command -v Xvfb >/dev/null || { echo "measure_start.sh: Xvfb is not installed (scripts/deps.sh)" >&2; exit 1; }
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || { echo "measure_start.sh: no free X display number" >&2; exit 1; }
  # -noreset: an X server left by its last client resets itself (recompiling its keymap), and a
  # program that connects meanwhile waits tens of milliseconds for it; a desktop's server, with
  # other clients, never does, so back-to-back runs would measure the reset, not the game.
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
fi

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$work/launch"; : >"$work/program"; : >"$work/rss"
for i in $(seq "$runs"); do
  mkdir -p "$work/data$i"
  start=$(date +%s%N)
  DISPLAY="$display" /usr/bin/time -f %M -o "$work/rss$i" \
    "$binary" --scene "$scene" --frames 1 --data-dir "$work/data$i" >"$work/out$i" 2>&1 || true
  line=$(grep -m1 "first frame shown" "$work/out$i" || true)
  if [ -z "$line" ]; then
    echo "run $i: no first frame was shown:"; sed 's/^/  /' "$work/out$i" | tail -5
    continue
  fi
  program=$(sed -E 's/.*shown ([0-9.]+) ms.*/\1/' <<<"$line")
  wall=$(sed -E 's/.*wall clock ([0-9.]+) s.*/\1/' <<<"$line")
  launch=$(awk -v w="$wall" -v s="$start" 'BEGIN {printf "%.1f", w * 1000 - s / 1e6}')
  rss=$(awk '{printf "%.1f", $1 / 1024}' "$work/rss$i")
  echo "$launch" >>"$work/launch"; echo "$program" >>"$work/program"; echo "$rss" >>"$work/rss"
  printf 'run %d: %7.1f ms from launch, %7.1f ms in the program, peak RSS %.1f MB\n' "$i" "$launch" "$program" "$rss"
done
printf 'median of %d runs (%s, %s): %s ms from launch to the first frame, %s ms in the program; peak RSS %s MB (largest)\n' \
  "$(wc -l <"$work/launch")" "$binary" "$scene" "$(median <"$work/launch")" "$(median <"$work/program")" "$(sort -g "$work/rss" | tail -1)"

if [ "$idle" != 0 ]; then
  # At rest: let the scene settle, then count the CPU ticks over the window from /proc.
  mkdir -p "$work/idle"
  DISPLAY="$display" "$binary" --scene "$scene" --data-dir "$work/idle" >"$work/idle.out" 2>&1 &
  game=$!
  sleep 3
  ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
  t1=$(ticks); s1=$(date +%s%N)
  sleep "$idle"
  t2=$(ticks); s2=$(date +%s%N)
  rss=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
  kill "$game"; wait "$game" 2>/dev/null || true
  awk -v t="$((t2 - t1))" -v hz="$(getconf CLK_TCK)" -v ns="$((s2 - s1))" -v rss="$rss" -v scene="$scene" \
    'BEGIN {printf "idle CPU at rest (%s): %.2f %% of a core over %.1f s; peak RSS %s MB\n", scene, 100 * t / hz / (ns / 1e9), ns / 1e9, rss}'
fi
