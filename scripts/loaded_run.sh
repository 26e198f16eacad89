#!/usr/bin/env bash
# loaded_run.sh BUILD SECONDS COPIES BUSY PROGRAM[:FILTER] ...
#
# Runs test programs of a build on a loaded machine, to see whether their
# tests hold there: COPIES copies of each PROGRAM (a test program under
# BUILD/tests, with an optional GoogleTest filter) run over and over for
# SECONDS, beside BUSY busy loops. A run that has started when the time is
# up runs to its end. Prints, for each program, how many runs there were and
# how many failed; the output of each failed run is kept under
# BUILD/loaded-run/.
#
#   bash scripts/loaded_run.sh build 240 4 8 game_shell_tests:'LaunchFlagsTest.*'
set -uo pipefail
build="$(cd "$1" && pwd)"; seconds="$2"; copies="$3"; busy="$4"; shift 4
cd "$(dirname "$0")/.."
logs="$build/loaded-run"
rm -rf "$logs"
mkdir -p "$logs"
# The environment the tests run in under CTest, with a home of its own for
# each copy.
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZARN_ACCEL_PORT=0
export ZARN_TEST_TOOLS_DIR="$build/tools"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

busyPids=()
stopBusy() {
  for pid in "${busyPids[@]}"; do kill "$pid" 2>/dev/null; done
  busyPids=()
}
trap stopBusy EXIT
for ((i = 0; i < busy; ++i)); do
  yes >/dev/null &
  busyPids+=("$!")
done

end=$((SECONDS + seconds))
loopPids=()
k=0
for job in "$@"; do
  k=$((k + 1))
  program="${job%%:*}"
  filter="*"
  [[ "$job" == *:* ]] && filter="${job#*:}"
  for ((c = 0; c < copies; ++c)); do
    (
      home="$logs/home.$k.$c"
      mkdir -p "$home/data"
      export HOME="$home" XDG_DATA_HOME="$home/data"
      runs=0 failed=0
      while ((SECONDS < end)); do
        runs=$((runs + 1))
        out="$logs/$k.$program.$c.$runs.log"
        if (cd "$build" && "$build/tests/$program" --gtest_filter="$filter") >"$out" 2>&1; then
          rm -f "$out"
        else
          failed=$((failed + 1))
        fi
      done
      echo "$runs $failed" >"$logs/$k.$c.count"
    ) &
    loopPids+=("$!")
  done
done
for pid in "${loopPids[@]}"; do wait "$pid"; done
stopBusy

k=0
for job in "$@"; do
  k=$((k + 1))
  runs=0 failed=0
  for f in "$logs/$k".*.count; do
    read -r r x <"$f"
    runs=$((runs + r)) failed=$((failed + x))
  done
  echo "$job: $failed of $runs runs failed"
done
