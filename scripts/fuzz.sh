#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehavior-
# Sanitizer) and runs each for the given number of seconds (default 60):
#   scripts/fuzz.sh [seconds] [target...]
# Targets: project_ini station_conf station_day channel_period batch_settings
# (all when none is named). The seed corpora in fuzz/corpus are copied into
# the build folder, where the fuzzer grows them; the repository's stay small.
# A crash, hang (more than 10 s for one input), leak or broken invariant
# stops that target and leaves the input in $BUILD_DIR/artifacts/<target>/;
# the script then exits 1. The last line per target gives its executions.
#   BUILD_DIR  build folder (default build-fuzz)
#   JOBS       compile jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_PER_TARGET=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(project_ini station_conf station_day channel_period batch_settings)
BUILD_DIR=${BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh clang libclang-rt-14-dev
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMIVEX_FUZZ=ON -DLUMIVEX_SANITIZE=ON -DLUMIVEX_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target lumivex_fuzz

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

max_len() {
  case "$1" in
    station_conf) echo 8192 ;;      # the record is 6545 bytes; longer files too
    batch_settings) echo 2048 ;;    # the file is 1344 bytes
    *) echo 12288 ;;
  esac
}

status=0
for t in "${TARGETS[@]}"; do
  bin="$BUILD_DIR/bin/fuzz_$t"
  work="$BUILD_DIR/corpus/$t"
  art="$BUILD_DIR/artifacts/$t"
  mkdir -p "$work" "$art"
  cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  log="$BUILD_DIR/fuzz_$t.log"
  echo "== fuzz_$t: ${SECONDS_PER_TARGET}s"
  if "$bin" "$work" "${dict[@]}" -max_total_time="$SECONDS_PER_TARGET" -max_len="$(max_len "$t")" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$art/" >"$log" 2>&1; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "   ok: $runs executions, corpus $(ls "$work" | wc -l) inputs"
  else
    status=1
    echo "   FOUND a fault; input in $art, log $log:"
    grep -E 'ERROR|SUMMARY|invariant failed|Test unit written' "$log" | head -5 | sed 's/^/   /'
  fi
done
exit $status
