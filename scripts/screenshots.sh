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

# shot NAME FLAGS...: a fresh data folder (a new game each time), the given
# frames and taps, the last frame written to docs/screenshots/NAME.png.
shot() {
  local name="$1"
  shift
  rm -rf "${data:?}"/*
  ALSOFT_DRIVERS=null "$zarn" --headless --window 1136x640 --language en-US --data "$data" \
    --screenshot "$out/$name.png" "$@" >/dev/null
  echo "$out/$name.png"
}

shot title --frames 120
# START on the title, SKIP on the prologue's dialogue: the village and the HUD.
shot village --frames 420 --tap 568,550@120 --tap 1075,58@330
# The same, then MENU on the HUD and the BAG tab: the goods screen over the level.
shot screen --frames 540 --tap 568,550@120 --tap 1075,58@330 --tap 60,60@430 --tap 267,55@480
