#!/usr/bin/env bash
# Installs every Debian package Orbadesk needs to build, test and run. Quick when all is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsqlite3-dev qt6-svg-dev qtkeychain-qt6-dev
  libprotobuf-dev protobuf-compiler librabbitmq-dev rabbitmq-server
  libssl-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev xvfb xauth x11-xserver-utils fonts-wqy-microhei rime-data-pinyin-simp iproute2 mold
  qt6-translations-l10n tzdata
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
