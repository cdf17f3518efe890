#!/usr/bin/env python3
"""Writes the effect tests' fixtures (default Tests/Objects/fixtures): a model
file with figure frames and emitter boxes, its point file with paths, and
small pictures for particles, fire palettes and cloud frames.

    python3 tools/make_effect_fixtures.py [OUTDIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, write_png  # noqa: E402


def main(argv):
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Tests", "Objects", "fixtures")
    os.makedirs(out, exist_ok=True)

    b = Builder()
    gull = b.material("gull", texture="particle.png", render_setting="MT_TEXTURE_ALPHA_CULL_NONE")
    for name in ("Gull", "Gull01", "Gull02", "Gull03", "Boat"):
        b.model(name, [b.quad(-10, -5, 10, 5, material=gull)])
    # The stove's flame surface: 40 wide, 60 deep, standing at (100, 0, 50).
    b.model("Stove_fire", [b.quad(-20, 0, 20, 60)], translation=(100, 0, 50))
    # The sky band clouds drift through: x -500..500, z 100..300.
    b.model("Sky_band", [b.quad(-500, -100, 500, 100)], translation=(0, 0, 200))
    b.model("Brazier_pos", [b.quad(-10, 0, 10, 10)], translation=(30, 5, 40))
    b.model("Rain_band", [b.quad(-10, -10, 10, 10)])
    # A tall flame for the picture test: 200 wide, 320 high.
    b.model("Tall_fire", [b.quad(-100, 0, 100, 320)], translation=(0, 0, -150))
    b.save_json(os.path.join(out, "effects.qrnm"))

    p = Builder()
    p.model("Gull", [p.points([(0, 0, 0), (100, 0, 0), (200, 0, 0)])])
    p.model("Boat", [p.points([(0, 0, 0), (100, 0, 0), (200, 0, 0)])])
    p.model("Tri", [p.points([(0, 0, 0), (100, 0, 0), (100, 0, 100)])])
    # A short segment, then one twice as long; a long one, then a third as long.
    p.model("Longer", [p.points([(0, 0, 0), (100, 0, 0), (300, 0, 0), (400, 0, 0)])])
    p.model("Shorter", [p.points([(0, 0, 0), (300, 0, 0), (400, 0, 0), (500, 0, 0)])])
    p.model("Heights", [p.points([(0, 0, 0), (100, 10, 0), (200, 5, 0)])])
    p.model("Back_and_forth", [p.points([(0, 0, 0), (100, 0, 0), (0, 0, 0.5)])])
    p.model("Single", [p.points([(5, 0, 5)])])
    p.save_json(os.path.join(out, "effects.qrnP"))

    write_png(os.path.join(out, "particle.png"), 8, 8, lambda x, y: (255, 255, 255, 255))
    # Eight palette entries, the heat as their blue level.
    write_png(os.path.join(out, "palette.png"), 4, 2, lambda x, y: (0, 0, (y * 4 + x) * 10, 255))
    write_png(os.path.join(out, "cloud.png"), 16, 8, lambda x, y: (255, 255, 255, 128))


if __name__ == "__main__":
    main(sys.argv)
