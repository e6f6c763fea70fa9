#!/usr/bin/env bash
# Quick start 1: install, build (which writes the demo project database
# beside the viewer) and start the viewer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/lumivex
