#!/usr/bin/env bash
# Installs the Debian packages the project needs; only what is missing. Idempotent.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsimdjson-dev libpugixml-dev libzip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libasio-dev
  libcpp-httplib-dev fonts-wqy-microhei
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libgtest-dev libgmock-dev libbenchmark-dev
  clang xvfb xauth curl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
