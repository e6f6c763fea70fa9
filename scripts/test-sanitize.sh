#!/usr/bin/env bash
# Second CI step: the whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (no benchmarks), run through ctest with the print
# services of scripts/test-services.sh when that script exists.
#   BUILD_DIR  build folder (default build-asan)
#   JOBS       parallel compile and test jobs (default: the number of cores)
# Any report of either sanitizer fails the test that raised it, leaks
# included; scripts/lsan.supp lists only libraries outside the repository,
# never our own code.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

scripts/install-deps.sh
# -O1 with line tables only: the sanitizers' reports keep file and line,
# and the build takes less than half the time of -O2 -g on a 2-core machine.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DLUMIVEX_SANITIZE=ON -DLUMIVEX_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Sanitized programs run several times slower: a generous per-test limit.
# One locale suffices here (TEST_LOCALES, default the German one, whose
# decimal comma is what the users run under).
export TEST_LOCALES=${TEST_LOCALES:-de_DE.UTF-8}
CTEST=(scripts/ctest-locales.sh --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 600)
status=0
if [ -x scripts/test-services.sh ]; then
  scripts/test-services.sh "${CTEST[@]}" || status=$?
else
  "${CTEST[@]}" || status=$?
fi
exit $status
