#!/usr/bin/env bash
# screenshots.sh [BUILD_DIR [OUT_DIR]]: makes the pictures of docs/screenshots/
# (or of OUT_DIR) again with the headless program on the demo content (build
# the program first: ZARN_BUILD_TARGET=zarn bash scripts/build.sh build).
# Every picture is played from a new game with taps only.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-docs/screenshots}"
zarn="$build/game/zarn"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

# shot NAME LANGUAGE FLAGS...: a fresh data folder (a new game each time), the
# given frames and taps, the last frame written to OUT/NAME.png (English) or
# OUT/NAME-zh.png (Chinese); the window is $window (1136x640 unless set).
window=1136x640
shot() {
  local name="$1" language="$2" suffix=""
  shift 2
  [ "$language" = en-US ] || suffix=-zh
  rm -rf "${data:?}"/*
  ALSOFT_DRIVERS=null "$zarn" --headless --window "$window" --language "$language" --data "$data" \
    --screenshot "$out/$name$suffix.png" "$@" >/dev/null
  echo "$out/$name$suffix.png"
}

# START on the title, SKIP on the prologue's talk: the village and the HUD.
start="--tap 568,550@120"
village="$start --tap 910,48@330"
# The portrait on the HUD opens the status screen; its tabs lead on.
status="$village --tap 60,60@430"

# Walks on the pad: each tap of an arm moves the hero a step; `frame` is the
# frame of the next tap.
declare -A arm=([right]=210,490 [left]=90,490 [up]=150,430 [down]=150,550)
walk="" frame=430
steps() {  # steps ARM COUNT
  local i
  for ((i = 0; i < $2; i++)); do
    walk+=" --tap ${arm[$1]}@$frame"
    frame=$((frame + 4))
  done
}
# From the village's first scene through its east gateway into the field,
# where the hero stands beside the field's west exit to the village.
steps down 2
steps right 75
frame=$((frame + 300))
field="$village$walk" fieldFrame=$frame
# On to the slimes, which close in; the hero stands and falls.
steps right 30
fallen="$village$walk" fallenFrame=$((frame + 9000))

for language in en-US zh-Hans-CN; do
  shot title "$language" --frames 120
  # Escape, the back key, on the title: the exit question.
  shot exit-question "$language" --frames 150 --back 120
  shot dialogue "$language" --frames 300 $start
  shot village "$language" --frames 420 $village
  # The BAG tab: the goods screen over the level.
  shot screen "$language" --frames 540 $status --tap 267,55@480
  shot skill "$language" --frames 540 $status --tap 368,55@480
  shot quest "$language" --frames 540 $status --tap 668,55@480
  # The MAP tab: the world map opened in the village, its marker on the village.
  shot world-map-village "$language" --frames 540 $status --tap 568,55@480
  # The field in the rain, its west exit beside the hero.
  shot field "$language" --frames "$fieldFrame" $field
  # The status screen over the rainy field, and its BAG tab.
  shot field-status "$language" --frames $((fieldFrame + 100)) $field --tap 60,60@"$fieldFrame"
  shot bag "$language" --frames $((fieldFrame + 150)) $field --tap 60,60@"$fieldFrame" \
    --tap 267,55@$((fieldFrame + 50))
  # The small map on the HUD opens the world map.
  shot world-map "$language" --frames $((fieldFrame + 100)) $field --tap 52,242@"$fieldFrame"
  # The revive offer after the slimes have won.
  shot revive "$language" --frames "$fallenFrame" $fallen
  # At 960 x 640 (a 480-wide canvas): the portrait opens the status screen.
  window=960x640
  shot portrait-960x640 "$language" --frames 480 --tap 480,550@120 --tap 734,48@330 --tap 60,60@430
  window=1136x640
done
