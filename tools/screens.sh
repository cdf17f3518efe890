#!/usr/bin/env bash
# Plays the demo's story and the menus under Xvfb at two screen sizes and
# makes a contact sheet of every picture the scripts take ("shot" lines):
#
#   tools/screens.sh [OUTDIR]       (default: build/screens)
#
# writes OUTDIR/1280x1024/*.png, OUTDIR/1920x1080/*.png and
# OUTDIR/contact_<size>.png (one tile a picture, numbered; the numbers'
# names in OUTDIR/contact_<size>.txt). Needs the game and the sheet tool
# built in build/test (cmake --build build/test) and xvfb-run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screens}")"
game="$root/build/test/Source/AmberHarborTale"
sheet="$root/build/test/tools/contactsheet/qrn_contactsheet"
for size in 1280x1024 1920x1080; do
  home="$(mktemp -d)"
  mkdir -p "$out/$size"
  for script in "$root/Demo/Play/story_1.play" "$root/Demo/Play/story_2.play" "$root/Demo/Play/workshop.play" \
                "$root/tools/screens/menus.play"; do
    (cd "$root/Demo" && HOME="$home" XDG_DATA_HOME="$home/.local/share" SDL_AUDIODRIVER=dummy \
      AMBERHARBOR_SHOTS="$out/$size" AMBERHARBOR_REPLAY="$script" \
      timeout 600 xvfb-run -a -s "-screen 0 ${size}x24" "$game") || echo "$(basename "$script") at $size: exit $?"
  done
  rm -rf "$home"
  "$sheet" "$out/contact_$size.png" "$out/$size"/*.png > "$out/contact_$size.txt"
done
