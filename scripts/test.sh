#!/usr/bin/env bash
# Quick start 2: install, build and run every test through ctest, with the
# services the tests need started here and stopped at the end. The suite
# runs once under each of C.UTF-8 and de_DE.UTF-8 (scripts/ctest-locales.sh,
# TEST_LOCALES to choose others).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
status=0
if [ -x scripts/test-services.sh ]; then
  # Starts the print queues for the end-to-end print tests and stops them on exit.
  scripts/test-services.sh scripts/ctest-locales.sh --test-dir build --output-on-failure -j "$(nproc)" || status=$?
else
  scripts/ctest-locales.sh --test-dir build --output-on-failure -j "$(nproc)" || status=$?
fi
exit $status
