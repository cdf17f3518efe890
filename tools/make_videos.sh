#!/usr/bin/env bash
# Builds the video generator (tools/videogen, over libtheoraenc, libvorbisenc
# and libogg) in build/videogen and writes the demo's videos into Demo/Data/Video
# and the video tests' fixtures into Tests/Video/fixtures. A rerun writes the
# same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root/tools/videogen" -B "$root/build/videogen" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/videogen" >/dev/null
"$root/build/videogen/make_videos" "$root"
