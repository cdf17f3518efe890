#!/usr/bin/env python3
"""Writes the fixtures of the frame, model-loop and texture effects.

    python3 tools/make_effect_anims.py fixtures [OUTDIR]

writes (default Tests/Objects/fixtures):
  "Data/Level/anims.qrnm"  frame models Sign01..Sign10, Drip and Drip01..Drip10,
                           Water, Foam, Cursor and the marker TobinPos;
  "Data/Level/anims.qrnt"  hit models SignHit01..SignHit10 (SignHitK at x = 100 K);
  "Data/Models/anim_fx.qrnm" with the animated square Box, and its
                           descriptions "Data/Animation/EffectAnims.xml";
  "Data/Textures/foam01..07.png", "cursor01..07.png", "water.png";
  "Data/Animation/sign_frames.xml" (frame 3 names a missing model) and
  "Data/Animation/broken_frames.xml" (not XML).

See docs/formats.md, "Frames files" and "Effect files".
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import AnimBuilder, Builder, write_descriptions, write_png  # noqa: E402


def write_frames_file(path, model_file, frames, hit_file=None, hits=()):
    """frames and hits: [(ModelName, flip_x)]."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Animation>",
             '  <Frames FileName="%s">' % model_file]
    lines += ['    <Frame ModelName="%s"%s/>' % (name, ' FlipX="1"' if flip else "") for name, flip in frames]
    lines.append("  </Frames>")
    if hit_file:
        lines.append('  <hitFrames FileName="%s">' % hit_file)
        lines += ['    <Frame ModelName="%s"%s/>' % (name, ' FlipX="1"' if flip else "") for name, flip in hits]
        lines.append("  </hitFrames>")
    lines.append("</Animation>")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_fixtures(out):
    textures = os.path.join(out, "Data", "Textures")
    os.makedirs(textures, exist_ok=True)
    for i in range(1, 8):
        shade = 30 * i
        write_png(os.path.join(textures, "foam%02d.png" % i), 2, 2, lambda x, y, s=shade: (s, s, 255, 255))
        write_png(os.path.join(textures, "cursor%02d.png" % i), 2, 2, lambda x, y, s=shade: (255, s, s, 255))
    write_png(os.path.join(textures, "water.png"), 2, 2, lambda x, y: (20, 60, 200, 255))

    b = Builder()
    sign = b.material("sign")
    for i in range(1, 11):
        b.model("Sign%02d" % i, [b.quad(-10, -10, 10, 10, material=sign)])
    b.model("Drip", [b.quad(-2, -2, 2, 2)], translation=(50, 0, 60))
    for i in range(1, 11):
        b.model("Drip%02d" % i, [b.quad(-2, -2, 2, 2)], translation=(50, 0, 60))
    b.model("Water", [b.quad(-100, -20, 100, 20, material=b.material("water", texture="water.png"))])
    b.model("Foam", [b.quad(-100, -5, 100, 5, material=b.material("foam", texture="foam01.png"))])
    b.model("Cursor", [b.quad(-2, -8, 2, 8, material=b.material("cursor"))], translation=(10, 0, 20))
    b.model("TobinPos", [b.quad(-1, -1, 1, 1)], translation=(200, 0, 300))
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    b.save_json(os.path.join(level, "anims.qrnm"))

    h = Builder()
    for i in range(1, 11):
        h.model("SignHit%02d" % i, [h.quad(-10, -10, 10, 10)], translation=(100 * i, 0, 0))
    h.save_json(os.path.join(level, "anims.qrnt"))

    a = AnimBuilder()
    box = a.model("Box", [a.quad(-5, -5, 5, 5)], translation=(100, 0, 50))
    a.animation("Move", [(box, "translation", "LINEAR", [0, 1], [(100, 0, 50), (110, 0, 50)])])
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    a.save_json(os.path.join(models, "anim_fx.qrnm"))
    model = "Data\\Models\\anim_fx.qrnm"
    write_descriptions(os.path.join(out, "Data", "Animation", "EffectAnims.xml"), [
        [("Name", name), ("File", model), ("Node", "Box"), ("Clip", "Move")] for name in ("idle_a", "idle_b", "wave")
    ])

    frames = [("Sign%02d" % i, i == 5) for i in range(1, 6)]
    frames[2] = ("Missing03", False)
    write_frames_file(os.path.join(out, "Data", "Animation", "sign_frames.xml"), "Data\\Level\\anims.qrnm", frames,
                      "Data\\Level\\anims.qrnt", [("SignHit%02d" % i, False) for i in range(1, 6)])
    with open(os.path.join(out, "Data", "Animation", "broken_frames.xml"), "w", encoding="utf-8") as f:
        f.write("<Animation><Frames FileName=\"x\">\n")


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "fixtures":
        write_fixtures(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Objects", "fixtures"))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
