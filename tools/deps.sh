#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get; otherwise it prints the exact command and stops.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev
  libtinyxml-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  libfreetype-dev fonts-dejavu-core libtheora-dev libogg-dev libvorbis-dev
  libtinygltf-dev nlohmann-json3-dev libphysfs-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
)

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
