#!/usr/bin/env bash
# screenshots.sh [BUILD_DIR]: makes the pictures of docs/screenshots/ again
# with the headless program on the demo content (build the program first:
# ZARN_BUILD_TARGET=zarn bash scripts/build.sh build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
zarn="$build/game/zarn"
out=docs/screenshots
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

# shot NAME LANGUAGE FLAGS...: a fresh data folder (a new game each time), the
# given frames and taps, the last frame written to docs/screenshots/NAME.png
# (English) or NAME-zh.png (Chinese).
shot() {
  local name="$1" language="$2" suffix=""
  shift 2
  [ "$language" = en-US ] || suffix=-zh
  rm -rf "${data:?}"/*
  ALSOFT_DRIVERS=null "$zarn" --headless --window 1136x640 --language "$language" --data "$data" \
    --screenshot "$out/$name$suffix.png" "$@" >/dev/null
  echo "$out/$name$suffix.png"
}

# START on the title, SKIP on the prologue's talk: the village and the HUD.
start="--tap 568,550@120"
village="$start --tap 1075,58@330"
# The portrait on the HUD opens the status screen; its tabs lead on.
status="$village --tap 60,60@430"
for language in en-US zh-Hans-CN; do
  shot title "$language" --frames 120
  shot dialogue "$language" --frames 300 $start
  shot village "$language" --frames 420 $village
  # The BAG tab: the goods screen over the level.
  shot screen "$language" --frames 540 $status --tap 267,55@480
  shot skill "$language" --frames 540 $status --tap 368,55@480
  shot quest "$language" --frames 540 $status --tap 668,55@480
done
