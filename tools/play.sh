#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the demo data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQRN_BUILD_TESTS=OFF -DQRN_BUILD_BENCH=OFF
cmake --build "$root/build/release" --target AmberHarborTale
cd "$root/Demo"
exec "$root/build/release/Source/AmberHarborTale" "$@"
