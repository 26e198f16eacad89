#!/usr/bin/env bash
# fuzz.sh [seconds per target] [target...]: builds the fuzz targets with
# clang's libFuzzer (and ASan + UBSan) in build-fuzz/ and fuzzes each target
# for the given time (default 60 s), every target when none is named.
# See tests/fuzz/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# -O1: UBSan at -O2 makes clang take many minutes over the big text tables,
# and fuzzing gains little from -O2.
ZARN_BUILD_TARGET=fuzz_all bash scripts/build.sh build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DZARN_FUZZ=ON -DZARN_SANITIZE=ON -DZARN_TESTS=ON "${launcher[@]}"

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for d in tests/fuzz/*/; do
    name="$(basename "$d")"
    [ -f "$d/CMakeLists.txt" ] && targets+=("$name")
  done
fi

export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

failed=()
for name in "${targets[@]}"; do
  corpus="build-fuzz/fuzz-corpus/$name"
  crashes="build-fuzz/fuzz-crashes/$name"
  mkdir -p "$corpus" "$crashes"
  inputs=("$corpus" "build-fuzz/fuzz-seeds/$name")
  [ -d "tests/fuzz/$name/regressions" ] && inputs+=("tests/fuzz/$name/regressions")
  echo "== $name: $seconds s"
  if ! "build-fuzz/tests/fuzz/$name/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=4096 \
       -artifact_prefix="$crashes/" -print_final_stats=1 "${inputs[@]}"; then
    failed+=("$name")
  fi
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: failures in ${failed[*]} (inputs under build-fuzz/fuzz-crashes/)"
  exit 1
fi
echo "fuzz.sh: no failures"
