#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need.
# Idempotent and quiet: apt runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libzip-dev libpcre2-dev libfreeimage-dev libjpeg-dev zlib1g-dev libzint-dev
  libgtest-dev libbenchmark-dev
  espeak-ng sox
  fonts-liberation2 fonts-dejavu-core fonts-wine
  xvfb xauth x11-utils openbox xdotool imagemagick poppler-utils
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
