#!/usr/bin/env bash
# Installs the Debian packages Brakmor needs to build, draw its pictures, play and test.
# Only what is missing is installed; nothing present is reinstalled.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libfontconfig-dev libcairo2-dev libpng-dev
  libsdl2-mixer-dev libsndfile1-dev
  libgtest-dev nlohmann-json3-dev libbenchmark-dev
  libenet-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool wmctrl x11-utils evilwm
  fonts-urw-base35
  dpkg-dev desktop-file-utils appstream lintian man-db
  graphviz
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
