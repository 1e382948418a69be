#!/usr/bin/env bash
# The README's gallery: every screen of the game drawn by the real binary, headless (no display
# needed), into docs/screenshots/. Each picture is one run with a fresh data directory and a short
# automation script (the popups that follow a won board are reached by the built-in player).
#   scripts/screenshots.sh [OUTPUT_DIR]      default docs/screenshots; SIZE=WxH overrides 360x640
#   scripts/screenshots.sh --check BINARY    draws the gallery with BINARY into a temporary folder and
#                                            fails, naming the pictures, where it differs from
#                                            docs/screenshots (drawing is deterministic, so any
#                                            difference means the gallery is stale)
set -euo pipefail
cd "$(dirname "$0")/.."
check=""
if [ "${1:-}" = "--check" ]; then
  check=1
  bin="$(cd "$(dirname "${2:?usage: scripts/screenshots.sh --check BINARY}")" && pwd)/$(basename "$2")"
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
  size=360x640
else
  out="${1:-docs/screenshots}"
  size="${SIZE:-360x640}"
  scripts/deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target wordhunt >/dev/null
  bin="$(pwd)/build/wordhunt"
  mkdir -p "$out"
  out="$(cd "$out" && pwd)"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work" ${check:+"$out"}' EXIT

# progress CATEGORY INDEX: a progress file in the next run's data directory.
progress() {
  printf '{"categoryName":"%s","currentBoardIndex":%s,"levelScore":0}' "$1" "$2" >"$work/data/$1_SaveData.json"
}
# every category of the Casual catalogue at INDEX
all_at() {
  for c in $(grep -o '"categoryName": *"[^"]*"' content/catalogues/Casual.json | sed 's/.*"\([^"]*\)"$/\1/'); do
    progress "$c" "$1"
  done
}
fresh() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
}
# shot NAME "OPTIONS" "STEP;STEP;...": one run of the game with these script steps; the
# pictures its "screenshot FILE" steps take land in the output folder.
shot() {
  local name="$1" options="$2" steps="$3"
  printf '%s\n' "${steps//;/$'\n'}" >"$work/$name.wh"
  # shellcheck disable=SC2086
  if ! (cd "$out" && "$bin" --headless --size "$size" --seed 1 --data-dir "$work/data" $options \
          --script "$work/$name.wh" >"$work/$name.log" 2>&1); then
    echo "screenshots: $name failed:" >&2
    tail -5 "$work/$name.log" >&2
    exit 1
  fi
  [ -n "$check" ] || echo "screenshots: $name"
}

fresh
shot loader "--scene Loader" "wait 3;screenshot loader.png"
fresh
shot onboarding "--scene Onboarding" "wait 3;screenshot onboarding.png;key back;wait 1;screenshot onboarding_exit.png"
fresh
shot main_menu "--scene MainMenu" "wait 3;screenshot main_menu.png;click Canvas/Buttons/Daily;wait 1.5;screenshot main_menu_not_available.png"
fresh
shot settings "--scene MainMenu" "wait 3;click Canvas/Buttons/Options;wait 1.5;screenshot settings.png"
fresh
shot credits "--scene MainMenu" "wait 3;click Canvas/Buttons/Credits;wait 1.5;screenshot credits.png"
fresh
printf '%s' '{"boardsWon":12,"starsEarned":31,"wordsFound":78,"playSeconds":1534,"lastDay":"2000-01-01","daysInARow":1,"fastestBoards":{"Bird":38.5,"Mammal":71}}' >"$work/data/Statistics.json"
shot statistics "--scene MainMenu" "wait 3;click Canvas/Buttons/Options;wait 1;click Canvas/Settings/Options/Statistics;wait 1;\
screenshot statistics.png"
fresh
progress Bird 10
progress Mammal 4
progress Fish 0
shot categories "--scene CategorySelect" "wait 3;screenshot categories.png"
fresh
shot game "--scene GameCasual" "until active Canvas/StartPopup 5;wait 0.5;screenshot game_start.png;click Canvas/StartPopup/Start;wait 2;\
key right;key right;key right;key right;key right;key down;key down;key down;key space;key down;key down;key enter;wait 0.5;\
key up;key up;key up;key up;key left;key left;key space;key right;key right;wait 0.2;screenshot game.png;\
click Canvas/WordListHolder/SearchingWordsList/#1;wait 1;screenshot game_word_info.png;click Canvas/WordInfo/Close;wait 1;\
key tab;key enter;wait 1;key tab;key tab;key tab;wait 0.2;screenshot game_pause.png"
fresh
shot hint "--scene GameCasual" "until active Canvas/StartPopup 5;click Canvas/StartPopup/Start;wait 2;\
click Canvas/Header/Strip0/ToolsHolder/ToolsBtn;wait 1;screenshot game_tools.png;click Canvas/ToolsPopup/FirstLetter;\
wait 1.3;screenshot game_hint.png"
fresh
shot win "--scene GameCasual --autoplay" "until active Canvas/WinPopup 60;wait 1;screenshot win.png"
fresh
progress Bird 9
shot unlocked "--scene GameCasual --autoplay" "until active Canvas/UnlockPopup 120;wait 0.5;screenshot unlocked.png"
fresh
all_at 10
progress Skills 9
shot completed "--scene CategorySelect --autoplay" "until active Canvas/CompletedPopup 200;wait 0.5;screenshot completed.png"
fresh
shot daily "--scene GameDaily" "until active Canvas/StartPopup 5;click Canvas/StartPopup/Start;wait 2;screenshot daily.png"
fresh
shot challenge "--scene GameChallenge" "until active Canvas/StartPopup 5;click Canvas/StartPopup/Start;wait 2;screenshot challenge.png;\
until active Canvas/FailedPopup 900;wait 1;screenshot challenge_failed.png"
if [ -z "$check" ]; then
  echo "screenshots: written to $out"
  exit 0
fi
stale=()
for f in "$out"/*.png docs/screenshots/*.png; do
  name=$(basename "$f")
  cmp -s "$out/$name" "docs/screenshots/$name" 2>/dev/null || stale+=("$name")
done
if [ ${#stale[@]} -gt 0 ]; then
  echo "screenshots: stale or missing in docs/screenshots: $(printf '%s\n' "${stale[@]}" | sort -u | tr '\n' ' ')" >&2
  echo "screenshots: run scripts/screenshots.sh and commit docs/screenshots" >&2
  exit 1
fi
echo "screenshots: all $(ls "$out" | wc -l) pictures of the gallery are current"
