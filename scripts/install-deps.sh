#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the viewer and the tests need.
# Runs apt-get as root, else through sudo; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  qt6-base-dev libgl-dev ninja-build cmake g++ libgtest-dev libbenchmark-dev
  qt6-translations-l10n
  fonts-dejavu-core fonts-liberation fonts-liberation2
  xvfb xauth imagemagick x11-apps poppler-utils
  cups printer-driver-cups-pdf
)
# Extra packages a caller asks for (the fuzzing and sanitizer steps add clang).
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y -o DPkg::Lock::Timeout=300 --no-install-recommends "${missing[@]}"
