#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures DIR and builds everything in it.
# ZARN_BUILD_TARGET, when set, builds only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
if [ -n "${ZARN_BUILD_TARGET:-}" ]; then
  cmake --build "$dir" -j "$jobs" --target "$ZARN_BUILD_TARGET"
else
  cmake --build "$dir" -j "$jobs"
fi
