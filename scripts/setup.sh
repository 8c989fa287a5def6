#!/usr/bin/env bash
# Installs, from Debian's packages, what the build and the tests need (only what is missing).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config binutils
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-serialport-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libzip-dev libxlsxwriter-dev libqpdf-dev libcpp-httplib-dev
  fonts-liberation2 poppler-utils clang-format
  libxml2-dev
  libpcre2-dev
  libqrencode-dev
  xvfb
  xauth
  x11-utils
  xdotool
  openbox
  adwaita-icon-theme
  libqt6svg6
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
