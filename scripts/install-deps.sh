#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the viewer and the tests need,
# and generates the de_DE.UTF-8 locale the tests run under besides C.UTF-8.
# Runs apt-get and locale-gen as root, else through sudo; does nothing when
# all are present.
set -euo pipefail

PACKAGES=(
  qt6-base-dev libgl-dev ninja-build cmake g++ libgtest-dev libbenchmark-dev
  qt6-translations-l10n
  fonts-dejavu-core fonts-liberation fonts-liberation2
  xvfb xauth imagemagick x11-apps poppler-utils
  cups printer-driver-cups-pdf
  locales
  # The format check of .ci/run (scripts/check-format.sh).
  clang-format
  # The package and its test (scripts/test-package.sh): dependencies from the
  # programs' links, lint, manual pages, metainfo and menu entry checks, the
  # viewer's window under Xvfb.
  dpkg-dev file lintian help2man appstream desktop-file-utils x11-utils
  # Its driver of the installed viewer (keys and clicks under Xvfb), which
  # also drives the random-input run of the sanitized viewer
  # (scripts/monkey.sh); Xlib for that run's window ping.
  xdotool libx11-dev
)
# Extra packages a caller asks for (the fuzzing and sanitizer steps add clang).
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y -o DPkg::Lock::Timeout=300 --no-install-recommends "${missing[@]}"
fi

# The German locale (decimal comma) for the test runs: enabled in
# /etc/locale.gen, so that a later locale-gen keeps it, and generated once.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
