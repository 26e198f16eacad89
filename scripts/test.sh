#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test twice: as a normal build
# and under AddressSanitizer + UndefinedBehaviorSanitizer. Last, the libraries
# and the fuzz targets are built with clang and the fuzz targets' seeds and
# regression inputs replayed there, so code that only GCC takes shows up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc 2>/dev/null || echo 2)"

# Each test program runs as one test: all its tests in one process.
bash scripts/build.sh build -DZARN_TESTS=ON -DZARN_TEST_PER_PROGRAM=ON
(cd build && ctest --output-on-failure -j "$jobs")

# Only what the tests need: the benchmarks were built in the normal pass.
bash scripts/build.sh build-asan -DZARN_SANITIZE=ON -DZARN_TESTS=ON -DZARN_BENCHMARKS=OFF \
  -DZARN_TEST_PER_PROGRAM=ON
(cd build-asan && ctest --output-on-failure -j "$jobs")

ZARN_BUILD_TARGET=fuzz_all bash scripts/build.sh build-clang -DZARN_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
(cd build-clang && ctest --output-on-failure -j "$jobs" -R '^fuzz\.')
