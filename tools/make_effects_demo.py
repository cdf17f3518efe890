#!/usr/bin/env python3
"""Writes the demo's effect data that the scenes' effect files name
(default Demo):

- "Data/Level/Back_1_fx.qrnm": the quay's gull frames, four wing beats each
  for the gull circling the harbour ("S_B1Chaika_krug01".."04") and the one
  crossing the bay ("S_B1Chaika_bay01".."04");
- "Data/Level/Back_1_fx.qrnP": their paths (point models named like the
  gulls, points in flying order): a closed ring over the harbour, higher at
  its back so the gull grows as it comes round, and a line across the bay;
- pictures in "Data/Textures": the gull's wing beats, the clouds' two puffs,
  the fire's 32 flame tongues side by side and its soft glow spot.

    python3 tools/make_effects_demo.py [DEMODIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, write_png  # noqa: E402


def gull_frame(beat):
    """A gull seen from above, 64 x 48, its head up the picture (the flight
    turns the picture along its path): a slim white body with a grey tail,
    and two long swept wings, pale grey with black tips, whose span narrows
    as they beat down (`beat` 0 up .. 1 down). The wings are broad enough
    to read as wings at the size the gull flies at."""
    span = 30 - 9 * abs(math.sin(beat * math.pi))

    def pixel(x, y):
        cx, cy = x + 0.5 - 32, y + 0.5 - 22
        # the wings: a leading edge swept back from the shoulder, chord
        # narrowing toward the tip
        reach = abs(cx) / span
        if reach <= 1.0:
            lead = -3 + 7 * reach * reach
            chord = 8.5 - 5.5 * reach
            if lead <= cy <= lead + chord and abs(cx) > 2:
                if reach > 0.78:
                    return (28, 28, 32, 255)
                return (214, 218, 226, 255) if cy < lead + chord * 0.55 else (246, 246, 244, 255)
        # the body and head
        if (cx / 3.6) ** 2 + ((cy - 2) / 10.0) ** 2 <= 1:
            return (250, 250, 246, 255)
        # the tail
        if 10 <= cy <= 17 and abs(cx) <= 1.5 + (cy - 10) * 0.35:
            return (200, 204, 212, 255)
        # the bill
        if -11 <= cy < -7.5 and abs(cx) <= 1.0:
            return (240, 176, 40, 255)
        return (0, 0, 0, 0)
    return pixel


def soft(value):
    return max(0, min(255, int(value)))


def cloud_frames(x, y):
    """Two puffs side by side, 64 x 64 each: white, alpha falling off."""
    frame, fx = divmod(x, 64)
    a = 0.0
    for bx, by, r in ((32, 34, 22), (20, 38, 14), (45, 36, 16)) if frame == 0 else \
            ((30, 32, 24), (46, 40, 12), (16, 40, 12)):
        d = math.hypot(fx - bx, y - by) / r
        a = max(a, 1 - d * d)
    return (255, 255, 255, soft(220 * a))


def fire_tongues(x, y):
    """32 frames of 16 x 32 side by side: a tongue that narrows as the frame
    number grows (the particles age through frames 6 to 25)."""
    frame, fx = divmod(x, 16)
    width = 7.5 - frame * 0.18
    cx = fx - 7.5
    rise = y / 31.0  # 0 at the top row, 1 at the bottom
    half = width * math.sin(math.pi * min(1.0, 0.15 + rise * 0.85)) ** 0.7
    if half <= 0.2 or abs(cx) > half:
        return (0, 0, 0, 0)
    core = 1 - abs(cx) / half
    return (soft(120 + 135 * core), soft(60 + 120 * core), soft(30 * core), soft(255 * core * (0.3 + 0.7 * rise)))


def spot(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16
    return (255, 255, 255, soft(255 * max(0.0, 1 - d) ** 2))


def main(argv):
    demo = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Demo")
    level = os.path.join(demo, "Data", "Level")
    textures = os.path.join(demo, "Data", "Textures")
    os.makedirs(level, exist_ok=True)
    os.makedirs(textures, exist_ok=True)

    beats = [0.0, 0.35, 0.7, 0.35]
    for i, beat in enumerate(beats, 1):
        write_png(os.path.join(textures, "AMBR_B1_gullfly_%02d.png" % i), 64, 48, gull_frame(beat))
    write_png(os.path.join(textures, "AMBR_B1_cloud.png"), 128, 64, cloud_frames)
    write_png(os.path.join(textures, "AMBR_fire_tongues.png"), 512, 32, fire_tongues)
    write_png(os.path.join(textures, "AMBR_fire_spot.png"), 32, 32, spot)

    b = Builder()
    for gull in ("S_B1Chaika_krug", "S_B1Chaika_bay"):
        for i in range(1, len(beats) + 1):
            material = b.material("%s%02d" % (gull, i), texture="AMBR_B1_gullfly_%02d.png" % i,
                                  render_setting="MT_TEXTURE_ALPHA_CULL_NONE")
            b.model("%s%02d" % (gull, i), [b.quad(-36, -27, 36, 27, material=material)])
    b.save_json(os.path.join(level, "Back_1_fx.qrnm"))

    p = Builder()
    ring = []
    for k in range(12):
        a = 2 * math.pi * k / 12
        # Round the harbour counter-clockwise; the far side (up the screen) is
        # higher, so the gull is drawn larger there.
        ring.append((-60 + 300 * math.cos(a), 20 + 20 * math.sin(a), 85 + 40 * math.sin(a)))
    p.model("S_B1Chaika_krug", [p.points(ring)])
    p.model("S_B1Chaika_bay", [p.points([(-640, 0, 210), (-200, 20, 190), (200, 20, 165), (640, 0, 150)])])
    p.save_json(os.path.join(level, "Back_1_fx.qrnP"))


if __name__ == "__main__":
    main(sys.argv)
