#!/usr/bin/env bash
# Installs the Debian packages Brakmor needs. Only what is missing is installed; nothing present is
# reinstalled.
#   install-deps.sh play   what building, drawing the pictures and playing need (`make play`)
#   install-deps.sh test   that, and the tools of the test suite and the bench (`make test`)
# Exit status: 0 when everything is there, 2 for a wrong argument, else apt-get's own.
set -euo pipefail

play_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libfontconfig-dev libcairo2-dev libpng-dev
  libsdl2-mixer-dev libsndfile1-dev
  nlohmann-json3-dev
  libenet-dev libminiupnpc-dev libnatpmp-dev
  fonts-urw-base35
)

test_packages=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libx11-dev xvfb xauth xdotool wmctrl x11-utils evilwm
  dpkg-dev desktop-file-utils appstream lintian man-db
  stress-ng ccache
  graphviz
)

case "${1:-}" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh play|test" >&2
    exit 2
    ;;
esac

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
# Another install on the machine (a second checkout, the system's own updates) holds the package
# manager's lock for a while: wait for it, up to ten minutes, rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${wait_for_lock[@]}" update -qq
$sudo apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
