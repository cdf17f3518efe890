#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" play
build="$root/build/release"
# Configured once; after that the build itself re-runs CMake when a CMake
# file changed, so an unchanged tree starts at once.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQRN_BUILD_TESTS=OFF -DQRN_BUILD_BENCH=OFF
fi
cmake --build "$build" --target AmberHarborTale
cd "$root/Demo"
exec "$build/Source/AmberHarborTale" "$@"
