#!/usr/bin/env bash
# Quick start 2: install, build and run every test through ctest, with the
# services the tests need started here and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
status=0
if [ -x scripts/test-services.sh ]; then
  # Starts the print queues for the end-to-end print tests and stops them on exit.
  scripts/test-services.sh ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
else
  ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
fi
exit $status
