#!/usr/bin/env bash
# Sets up the machine, builds the program and runs it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ZARN_BUILD_TARGET=zarn bash scripts/build.sh build
exec ./build/game/zarn "$@"
