#!/usr/bin/env bash
# Installs the Debian packages limo builds and runs with. Only what is missing is
# installed, so a second run takes a moment.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang clang-format pkg-config
  libbullet-dev libsdl2-dev libx11-dev libepoxy-dev libegl-dev libgl-dev libgles-dev libegl1-mesa-dev libgl1-mesa-dri
  libopenal-dev libsqlite3-dev sqlite3 libstb-dev nlohmann-json3-dev libtinygltf-dev libfmt-dev libcli11-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool x11-apps imagemagick sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
