#!/usr/bin/env bash
# Sets up the machine, builds the program and runs it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DZARN_TESTS=OFF
exec ./build/game/zarn "$@"
