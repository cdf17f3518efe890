#!/usr/bin/env bash
# Installs the Debian packages a command needs: "play" (build and run the
# game) or "test" (also the test and benchmark libraries and the virtual X
# server). As root it runs apt-get; otherwise it prints the exact command
# and stops.
set -euo pipefail

PLAY_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libtinyxml-dev libsdl2-dev libx11-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  libfreetype-dev fonts-dejavu-core libtheora-dev libogg-dev libvorbis-dev libtinygltf-dev rapidjson-dev libphysfs-dev
)
TEST_PACKAGES=(
  "${PLAY_PACKAGES[@]}"
  clang-14 libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri ccache
)

case "${1:-test}" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) PACKAGES=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && $cmd"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$cmd
