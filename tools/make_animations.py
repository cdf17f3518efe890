#!/usr/bin/env python3
"""Writes animated models (glTF 2.0 as .qrnm, with node keys, skins and
morph targets) and their animation descriptions.

    python3 tools/make_animations.py fixtures [OUTDIR]

writes the animation-test fixtures (default Tests/Animation/fixtures):
"anim.qrnm" and "Data/Animation/TestAnims.xml".

    python3 tools/make_animations.py demo [DEMODIR]
    python3 tools/make_animations.py tobin [DEMODIR]

writes the demo's animated models (default Demo): "Data/Models/AMBR_demo_anim.qrnm"
with a bobbing arrow, a skinned flag that sways and a gull that beats its
wings (morph targets), and their descriptions "Data/Animation/DemoAnims.xml";
and the hit area "T_Sparkle" of "Data/Models/AMBR_demo.qrnt" that the arrow
points at. "tobin" writes Tobin's: "Data/Models/AMBR_B3_tobin.qrnm" and
"Data/Animation/TobinAnims.xml".
The gull's flight path is in the demo's main-menu stand-in form.

See docs/formats.md, "Model animations".
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import AnimBuilder, Builder, quat_y, translation_matrix, write_descriptions, write_png  # noqa: E402,F401


def write_fixtures(out):
    b = AnimBuilder()
    # A square moved by node keys; it rests at (100, 0, 50).
    box = b.model("Box", [b.quad(-5, -5, 5, 5)], translation=(100, 0, 50))
    b.animation("Move", [(box, "translation", "LINEAR", [0, 1, 2],
                          [(100, 0, 50), (110, 0, 50), (110, 0, 70)])])
    b.animation("Jump", [(box, "translation", "STEP", [0, 1], [(100, 0, 50), (100, 5, 50)])])
    b.animation("Turn", [(box, "rotation", "LINEAR", [0, 1], [quat_y(0), quat_y(90)])])
    # Zero tangents: an ease from one key to the next.
    b.animation("Ease", [(box, "translation", "CUBICSPLINE", [0, 1],
                          [(0, 0, 0), (100, 0, 50), (0, 0, 0), (0, 0, 0), (110, 0, 50), (0, 0, 0)])])
    # A channel that names no node and one whose keys do not match: both skipped.
    b.animation("Broken", [(box, "translation", "LINEAR", [0, 1], [(100, 0, 50), (120, 0, 50)])])
    b.animations[-1]["channels"].append({"sampler": 0, "target": {"node": 99, "path": "translation"}})
    b.animations[-1]["channels"].append({"sampler": 0, "target": {"node": box, "path": "rotation"}})

    # A strip along z bent by two joints: Root at the origin, Tip at z = 10.
    root = b.model("Root")
    tip = b.model("Tip", translation=(0, 0, 10), parent=root)
    strip = [(-1, 0, 0), (1, 0, 0), (-1, 0, 10), (1, 0, 10), (-1, 0, 20), (1, 0, 20)]
    joints = [(0, 0, 0, 0)] * 2 + [(1, 0, 0, 0)] * 4
    weights = [(1, 0, 0, 0)] * 6
    flag = b.model("Flag", [b.skinned(strip, [0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4], joints, weights)])
    b.skin(flag, [root, tip], [translation_matrix(0, 0, 0), translation_matrix(0, 0, -10)])
    b.animation("Bend", [(tip, "rotation", "LINEAR", [0, 1], [quat_y(0), quat_y(90)])])

    # A square that grows sideways through a morph target.
    blob = b.model("Blob", [b.morphed([(0, 0, 0), (2, 0, 0), (2, 0, 2), (0, 0, 2)], [0, 1, 2, 0, 2, 3],
                                      [[(0, 0, 0), (4, 0, 0), (4, 0, 0), (0, 0, 0)]])])
    b.weights(blob, [0.0])
    b.animation("Grow", [(blob, "weights", "LINEAR", [0, 1], [(0.0,), (1.0,)])])

    os.makedirs(out, exist_ok=True)
    b.save_json(os.path.join(out, "anim.qrnm"))
    with open(os.path.join(out, "not_gltf.qrnm"), "w", encoding="utf-8") as f:
        f.write("{ this is not glTF")
    write_descriptions(os.path.join(out, "Data", "Animation", "TestAnims.xml"), [
        [("Name", "move"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Move"), ("Blend", "1")],
        [("Name", "move_tail"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Move"), ("Start", "1")],
        [("Name", "jump"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Jump")],
        [("Name", "turn"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Turn"), ("Blend", "1")],
        [("Name", "ease"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Ease")],
        [("Name", "broken"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Broken")],
        [("Name", "bend"), ("File", "anim.qrnm"), ("Node", "Flag"), ("Clip", "Bend")],
        [("Name", "grow"), ("File", "anim.qrnm"), ("Node", "Blob"), ("Clip", "Grow")],
        [("Name", "no_node"), ("File", "anim.qrnm"), ("Node", "Nothing"), ("Clip", "Move")],
        [("Name", "no_clip"), ("File", "anim.qrnm"), ("Node", "Box"), ("Clip", "Nothing")],
        [("Name", "not_gltf"), ("File", "not_gltf.qrnm"), ("Node", "Box")],
        [("Name", "no_file"), ("File", "missing.qrnm"), ("Node", "Box")],
        [("Name", "half")],
    ])


def write_demo_textures(folder):
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "demo_gold.png"), 8, 8, lambda x, y: (255, 200, 60, 255))
    write_png(os.path.join(folder, "demo_pole.png"), 8, 8, lambda x, y: (120, 80, 45, 255))
    write_png(os.path.join(folder, "demo_gull.png"), 8, 8, lambda x, y: (235, 238, 245, 255))
    # Red cloth with a golden band across it (v runs from the top edge down).
    write_png(os.path.join(folder, "demo_cloth.png"), 16, 16,
              lambda x, y: (255, 205, 70, 255) if 6 <= y <= 9 else (200, 30, 45, 255))


def write_demo(out):
    write_demo_textures(os.path.join(out, "Data", "Textures"))
    b = AnimBuilder()
    gold = b.material("demo_arrow", texture="demo_gold.png")
    # The arrow points down at the hit area; its tip at the node's origin.
    arrow = b.model("Arrow", [b.triangles([(-18, 1, 0), (18, 1, 0), (0, 1, -28)], [0, 1, 2], gold),
                              b.quad(-7, 0, 7, 40, y=1, material=gold)], translation=(300, 20, -40))
    b.animation("ArrowBob", [(arrow, "translation", "LINEAR", [0, 0.5, 1],
                              [(300, 20, -40), (300, 20, -15), (300, 20, -40)])])

    # The flag: a pole and a cloth of three joints that sways in x-z.
    pole_mat = b.material("demo_pole", texture="demo_pole.png")
    cloth = b.material("demo_cloth", texture="demo_cloth.png")
    j0 = b.model("FlagJoint0", translation=(-296, 12, -100))
    j1 = b.model("FlagJoint1", translation=(40, 0, 0), parent=j0)
    j2 = b.model("FlagJoint2", translation=(40, 0, 0), parent=j1)
    positions, joints, weights, indices, uvs = [], [], [], [], []
    columns = 7
    for c in range(columns):
        x = -296 + c * 20
        for row, z in enumerate((-40, -100)):  # top then bottom edge
            positions.append((x, 12, z + 20))
            uvs.append((c / (columns - 1.0), float(row)))
            j = min(c // 3, 2)
            jn = min(j + 1, 2)
            frac = (c % 3) / 3.0
            joints.append((j, jn, 0, 0))
            weights.append((1 - frac, frac, 0, 0))
    for c in range(columns - 1):
        a, bb = c * 2, c * 2 + 1
        cc, d = a + 2, bb + 2
        indices += [a, cc, bb, bb, cc, d]
    # The pole stands with the first joint, which does not move.
    pole = [(-304, 10, -180), (-296, 10, -180), (-296, 10, -20), (-304, 10, -20)]
    flag = b.model("Flag", [b.skinned(positions, indices, joints, weights, cloth, uvs),
                            b.skinned(pole, [0, 2, 1, 0, 3, 2], [(0, 0, 0, 0)] * 4, [(1, 0, 0, 0)] * 4, pole_mat)])
    b.skin(flag, [j0, j1, j2], [translation_matrix(296, -12, 100), translation_matrix(256, -12, 100),
                                 translation_matrix(216, -12, 100)])
    sway = [0, 0.75, 1.5]
    b.animation("FlagSway", [
        (j1, "rotation", "CUBICSPLINE", sway,
         [(0, 0, 0, 0), quat_y(-12), (0, 0, 0, 0), (0, 0, 0, 0), quat_y(12), (0, 0, 0, 0),
          (0, 0, 0, 0), quat_y(-12), (0, 0, 0, 0)]),
        (j2, "rotation", "LINEAR", sway, [quat_y(-18), quat_y(18), quat_y(-18)]),
    ])

    # The gull: a body and two wings that beat through a morph target.
    white = b.material("demo_gull", texture="demo_gull.png")
    body = [(-60, 5, 8), (0, 5, 20), (60, 5, 8), (0, 5, -12), (0, 5, 36), (-10, 5, 16), (10, 5, 16)]
    flap = [(52, 0, -28), (0, 0, 0), (-52, 0, -28), (0, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0)]
    gull = b.model("Gull", [b.morphed(body, [0, 1, 3, 1, 2, 3, 5, 4, 6], [flap], white)],
                   translation=(0, 30, 200))
    b.weights(gull, [0.0])
    b.animation("GullFlap", [(gull, "weights", "LINEAR", [0, 0.3, 0.6], [(0.0,), (1.0,), (0.0,)])])

    # The hit area the arrow points at, over which the selection sparkle plays.
    hit = Builder()
    hit.model("T_Sparkle", [hit.quad(-70, -35, 70, 35)], translation=(300, 0, -110))
    os.makedirs(os.path.join(out, "Data", "Models"), exist_ok=True)
    hit.save_binary(os.path.join(out, "Data", "Models", "AMBR_demo.qrnt"))

    path = os.path.join(out, "Data", "Models", "AMBR_demo_anim.qrnm")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)
    model = "Data\\Models\\AMBR_demo_anim.qrnm"
    write_descriptions(os.path.join(out, "Data", "Animation", "DemoAnims.xml"), [
        [("Name", "arrow_bob"), ("File", model), ("Node", "Arrow"), ("Clip", "ArrowBob")],
        [("Name", "flag_sway"), ("File", model), ("Node", "Flag"), ("Clip", "FlagSway"), ("Blend", "0.5")],
        [("Name", "gull_flap"), ("File", model), ("Node", "Gull"), ("Clip", "GullFlap")],
    ])


# Tobin at his door in the street: where his feet stand (x, depth, z), his
# half width and height, and his shoulder's place over his feet. The still
# model "S_B3Tobin" (tools/make_models.py street) is the same picture.
TOBIN = (-240, 21.5, -110, 22, 130, (14, 92))


def tobin_parts(material_body, material_arm):
    """Tobin's body and his right arm hanging from the shoulder, in scene
    coordinates: [(positions, indices, uvs, material, is_arm)]."""
    x, depth, z, hw, height, (sx, sz) = TOBIN
    quad_uv = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    body = [(x - hw, depth, z + height), (x + hw, depth, z + height), (x + hw, depth, z), (x - hw, depth, z)]
    ax, az = x + sx, z + sz
    arm = [(ax - 5, depth + 0.01, az + 4), (ax + 5, depth + 0.01, az + 4), (ax + 5, depth + 0.01, az - 44),
           (ax - 5, depth + 0.01, az - 44)]
    return [(body, [0, 1, 2, 0, 2, 3], quad_uv, material_body, False),
            (arm, [0, 1, 2, 0, 2, 3], quad_uv, material_arm, True)]


def write_tobin(out):
    """Tobin's animated model "Data/Models/AMBR_B3_tobin.qrnm" (node
    "Tobin", skinned on his feet and his shoulder) with three clips: two
    idle ones (he shifts his weight; he leans to look down the street) and
    his wave; their descriptions "Data/Animation/TobinAnims.xml"."""
    x, depth, z, hw, height, (sx, sz) = TOBIN
    b = AnimBuilder()
    # Drawn as his still picture is: unlit, its texture's alpha cutting him out.
    body_mat = b.material("tobin_body", texture="AMBR_B3_tobin.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    arm_mat = b.material("tobin_arm", texture="AMBR_B3_tobin_arm.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    feet = b.model("TobinFeet", translation=(x, depth, z))
    shoulder = b.model("TobinShoulder", translation=(sx, 0, sz), parent=feet)
    prims = []
    for positions, indices, uvs, material, is_arm in tobin_parts(body_mat, arm_mat):
        joint = (1, 0, 0, 0) if is_arm else (0, 0, 0, 0)
        prims.append(b.skinned(positions, indices, [joint] * 4, [(1, 0, 0, 0)] * 4, material, uvs))
    tobin = b.model("Tobin", prims)
    b.skin(tobin, [feet, shoulder], [translation_matrix(-x, -depth, -z),
                                     translation_matrix(-x - sx, -depth, -z - sz)])
    rest = (x, depth, z)
    b.animation("IdleShift", [(feet, "translation", "LINEAR", [0, 0.6, 1.2, 1.8],
                               [rest, (x + 3, depth, z + 2), (x - 2, depth, z + 1), rest])])
    b.animation("IdleLean", [(feet, "rotation", "LINEAR", [0, 0.8, 1.6, 2.4],
                              [quat_y(0), quat_y(-5), quat_y(-5), quat_y(0)])])
    up = -150
    b.animation("Wave", [(shoulder, "rotation", "LINEAR", [0, 0.4, 0.7, 1.0, 1.3, 1.6, 2.0],
                          [quat_y(0), quat_y(up), quat_y(up + 25), quat_y(up - 10), quat_y(up + 25),
                           quat_y(up), quat_y(0)])])
    path = os.path.join(out, "Data", "Models", "AMBR_B3_tobin.qrnm")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)
    model = "Data\\Models\\AMBR_B3_tobin.qrnm"
    write_descriptions(os.path.join(out, "Data", "Animation", "TobinAnims.xml"), [
        [("Name", "tobin_idle1"), ("File", model), ("Node", "Tobin"), ("Clip", "IdleShift")],
        [("Name", "tobin_idle2"), ("File", model), ("Node", "Tobin"), ("Clip", "IdleLean")],
        [("Name", "tobin_wave"), ("File", model), ("Node", "Tobin"), ("Clip", "Wave")],
    ])


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "fixtures":
        write_fixtures(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Animation", "fixtures"))
        return 0
    if len(argv) >= 2 and argv[1] == "demo":
        write_demo(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "tobin":
        write_tobin(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
