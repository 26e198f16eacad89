#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: as a normal build
# and under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

bash scripts/build.sh build -DZARN_TESTS=ON
(cd build && ctest --output-on-failure -j "$jobs")

bash scripts/build.sh build-asan -DZARN_SANITIZE=ON -DZARN_TESTS=ON
(cd build-asan && ctest --output-on-failure -j "$jobs")
