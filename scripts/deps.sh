#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing).
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libplist-dev librsvg2-dev libcairo2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sox libsox-fmt-mp3 lame fonts-noto-cjk fonts-dejavu-core
  clang clang-format libclang-rt-14-dev openjdk-17-jdk-headless
  xvfb xauth xdotool util-linux
  libfontconfig-dev fontconfig libunibreak-dev nlohmann-json3-dev
  desktop-file-utils appstream dpkg-dev file
  emscripten node-acorn libstb-dev chromium fonttools
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
)
# node and npm may come from elsewhere than Debian; take Debian's only when there are none.
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
