"""The manipulator arm close-up ("Data/Regions/Back_54_reg_3.xml"), in a cellar cabinet."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The manipulator arm ("Data/Regions/Back_54_reg_3.xml"), in a cellar cabinet --------
# A jointed arm stands in its casing on the left of a steel panel; four
# arrows on the right move it pose to pose and OK at the last pose lowers
# its gripper onto the amber crate. The script (CRegion_54_3) draws the
# buttons' looks (their records lie under the panel) and the arm's twelve
# parts, models of "Data/Models/Back_54_reg_3.qrnm" moved by the nine moves'
# key-frame files "Data/Animation/Back_54_reg_3_anim<i>-<j>.xaf".
PANEL_HALF = (300, 220)
ARM_BASE = (-170, -120)          # the top of the casing, where the post comes out
ROD_LENGTHS = (110, 100, 70)
POST_LENGTH = 80
ARM_DEPTH = 10
# The poses 1 to 7: the post's lift, the three rods' angles (degrees,
# counterclockwise from the right) and the gripper's half opening. Poses 4
# and 5 are one place (3-4 and 6-5 end there, 4-3 and 5-6 start there).
ARM_POSES = {
    1: (0, 100, -20, -90, 16),
    2: (40, 90, 30, -60, 16),
    3: (80, 80, 60, 0, 16),
    4: (80, 60, 20, -30, 16),
    5: (80, 60, 20, -30, 16),
    6: (80, 40, 0, -60, 16),
    7: (30, 35, -15, -75, 11),
}
ARM_MOVES = [(1, 2), (2, 1), (2, 3), (3, 2), (3, 4), (4, 3), (5, 6), (6, 5), (6, 7)]
ARM_PARTS = ["A_sterjen1", "A_sterjen2", "A_sterjen3", "A_sharnir1", "A_sharnir2", "A_sharnir3", "A_sharnir4",
             "A_hvatalka1", "A_hvatalka2", "A_hvatalka3", "A_shtirVchehle", "A_chehol"]
MOVE_SECONDS = 1.0
FRAME_RATE = 30
# The buttons: name stem, place, turn of the arrow picture (it points up).
ARM_BUTTONS = [("B_ok", (190, -60), None), ("B_vverh", (190, 10), 0), ("B_vniz", (190, -130), 180),
               ("B_vlevo", (120, -60), -90), ("B_vpravo", (260, -60), 90)]
BUTTON_HALF = 28
LOOKS = ["_dis", "_def", "_sel", "_down"]


def _rotate(dx, dz, degrees):
    a = math.radians(degrees)
    return dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)


def arm_placements(lift, a1, a2, a3, grip):
    """Each part's (x, z, angle) in the arm's pose: the post under the first
    joint, each rod from its joint, the palm across the last rod's end and
    the two fingers either side of it."""
    bx, bz = ARM_BASE
    joints = [(bx, bz + lift)]
    for length, angle in zip(ROD_LENGTHS, (a1, a2, a3)):
        x, z = joints[-1]
        joints.append((x + length * math.cos(math.radians(angle)), z + length * math.sin(math.radians(angle))))
    place = {}
    for n, angle in enumerate((a1, a2, a3)):
        place["A_sterjen%d" % (n + 1)] = (joints[n][0], joints[n][1], angle)
    for n, (x, z) in enumerate(joints):
        place["A_sharnir%d" % (n + 1)] = (x, z, 0)
    jx, jz = joints[3]
    place["A_hvatalka1"] = (jx, jz, a3)
    for name, side in (("A_hvatalka2", 1), ("A_hvatalka3", -1)):
        dx, dz = _rotate(8, side * grip, a3)
        place[name] = (jx + dx, jz + dz, a3)
    place["A_shtirVchehle"] = (bx, bz + lift, 0)
    place["A_chehol"] = (bx, bz - 50, 0)
    return place


def crate():
    """The amber block the gripper closes on at pose 7: x, z, half size."""
    x, z, angle = arm_placements(*ARM_POSES[7])["A_hvatalka1"]
    dx, dz = _rotate(32, 0, angle)
    return x + dx, z + dz, 7


def move_animation(start, end):
    """A move's key-frame file: every part from its place at pose `start`
    to its place at pose `end`, the pose's numbers eased in a second."""
    count = int(MOVE_SECONDS * FRAME_RATE) + 1
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The arm's move from pose %d to pose %d (written by tools/make_puzzles.py," % (start, end),
             "     tools/puzzles/arm.py). -->",
             "<MaxAnimation>",
             '  <SceneInfo frameRate="%d" ticksPerFrame="160"/>' % FRAME_RATE]
    frames = []
    for f in range(count):
        t = f / (count - 1)
        s = t * t * (3 - 2 * t)
        frames.append(arm_placements(*[a + (b - a) * s for a, b in zip(ARM_POSES[start], ARM_POSES[end])]))
    for part in ARM_PARTS:
        lines.append('  <Node name="%s" parentNode="Scene Root">' % part)
        lines.append('    <Samples count="%d">' % count)
        for place in frames:
            x, z, angle = place[part]
            a = math.radians(angle)
            # Rows of the part's axes, then its place; the file has z up, so
            # the scene's (x, depth, z) is written (x, z, depth).
            lines.append('      <S v="%.4f %.4f 0  %.4f %.4f 0  0 0 1  %.3f %.3f %d"/>'
                         % (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), x, z, ARM_DEPTH))
        lines.append("    </Samples>")
        lines.append("  </Node>")
    lines.append("</MaxAnimation>")
    return "\n".join(lines) + "\n"


def _steel(x, y, seed):
    return blend((70, 76, 84, 255), (110, 118, 128, 255), 0.3 + 0.5 * smooth_value(x, y, 8, seed))


def panel_back(x, y, w=256, h=192):
    """A riveted steel panel: the arm's side dark, the control plate on the
    right, the amber crate on the floor before the arm."""
    wx, wz = -PANEL_HALF[0] + x * 2 * PANEL_HALF[0] / w, PANEL_HALF[1] - y * 2 * PANEL_HALF[1] / h
    if x < 4 or x >= w - 4 or y < 4 or y >= h - 4:
        return BRASS_DARK
    colour = blend((44, 48, 54, 255), (66, 72, 80, 255), 0.3 + 0.5 * smooth_value(x, y, 14, 541))
    if (x % 32 in (8, 9)) and (y % 32 in (8, 9)):
        colour = (130, 136, 146, 255)  # rivets
    if 90 < wx < 290 and -196 < wz < 76:
        colour = blend((86, 80, 64, 255), (110, 100, 80, 255), smooth_value(x, y, 10, 547))
    if wz < -205:
        colour = blend(colour, (30, 30, 34, 255), 0.6)
    cx, cz, half = crate()
    if abs(wx - cx) < half and abs(wz - cz) < half:
        edge = abs(wx - cx) > half - 4 or abs(wz - cz) > half - 4
        colour = (120, 70, 24, 255) if edge else blend((230, 160, 40, 255), (170, 100, 20, 255), smooth_value(x, y, 4, 553))
    return colour


def part_picture(kind):
    """The arm's parts: a steel rod, a brass joint, the post, the casing,
    the gripper's palm and a finger."""
    def rod(x, y, w=128, h=32):
        if y < 6 or y >= h - 6:
            return CLEAR
        return blend(_steel(x, y, 561), (200, 206, 214, 255), 0.5 if 12 < y < 16 else 0.0)

    def joint(x, y, w=32, h=32):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if d > 15:
            return CLEAR
        return (40, 30, 20, 255) if d < 4 else blend((230, 190, 100, 255), BRASS_DARK, d / 15)

    def post(x, y, w=32, h=128):
        if x < 8 or x >= w - 8:
            return CLEAR
        return blend(_steel(x, y, 567), (190, 196, 204, 255), 0.4 if 14 < x < 18 else 0.0)

    def casing(x, y, w=128, h=96):
        if 2 < y < 10 and abs(x - 64) < 12:
            return (16, 16, 18, 255)  # the hole the post comes out of
        return blend((34, 36, 40, 255), (60, 64, 70, 255), smooth_value(x, y, 12, 571) * (1 - y / 140))

    def palm(x, y, w=16, h=64):
        return blend((180, 130, 60, 255), BRASS_DARK, smooth_value(x, y, 6, 577))

    def finger(x, y, w=64, h=16):
        if y < 3 or y >= h - 3 or (x > 52 and abs(y - 8) > 64 - x):
            return CLEAR
        return blend(_steel(x, y, 583), (40, 40, 44, 255), 0.3)

    return {"rod": (128, 32, rod), "joint": (32, 32, joint), "post": (32, 128, post),
            "casing": (128, 96, casing), "palm": (16, 64, palm), "finger": (64, 16, finger)}[kind]


def button_picture(ok, look):
    """An arrow pointing up, or the OK button, in one of its four looks."""
    fill = {"_dis": (90, 90, 94, 255), "_def": (200, 150, 60, 255), "_sel": (255, 214, 120, 255),
            "_down": (130, 90, 30, 255)}[look]

    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 30:
            return CLEAR
        rim = blend(fill, (20, 20, 20, 255), 0.5) if d > 27 else None
        if rim:
            return rim
        across = abs(x + 0.5 - 32)
        if ok:
            mark = _glyph_on("OK", x, y, 32 - _word_width("OK", 3) // 2, 22, 3)
        else:
            head = 12 <= y <= 30 and across <= (y - 12) * 0.8
            shaft = 30 < y <= 50 and across <= 5
            mark = head or shaft
        if mark:
            return (30, 24, 16, 255)
        return blend(fill, (255, 255, 255, 255), 0.15 * (1 - y / 64))
    return pixel


def write_arm_model(out):
    """The arm's twelve parts in "Data/Models/Back_54_reg_3.qrnm", each
    shaped about the point the animation places: a rod from its joint, the
    post below its top, the palm and the fingers from the last joint."""
    b = Builder()
    quads = {
        "rod": lambda length: (0, -7, length, 7),
        "joint": lambda _: (-12, -12, 12, 12),
        "post": lambda _: (-9, -POST_LENGTH, 9, -6),
        "casing": lambda _: (-50, -50, 50, 50),
        "palm": lambda _: (0, -24, 8, 24),
        "finger": lambda _: (6, -4, 40, 4),
    }
    kinds = {"A_sterjen": "rod", "A_sharnir": "joint", "A_shtirVchehle": "post", "A_chehol": "casing",
             "A_hvatalka1": "palm", "A_hvatalka2": "finger", "A_hvatalka3": "finger"}
    start = arm_placements(*ARM_POSES[1])
    for part in ARM_PARTS:
        kind = next(k for stem, k in kinds.items() if part.startswith(stem))
        length = ROD_LENGTHS[int(part[-1]) - 1] if kind == "rod" else 0
        x0, z0, x1, z1 = quads[kind](length)
        x, z, _ = start[part]
        # Placed at pose 1 unturned: the moves give every part its place and turn.
        b.model(part, [b.quad(x0, z0, x1, z1, material=textured_material(b, "AMBR_R543_%s.png" % kind))],
                translation=(x, ARM_DEPTH, z))
    b.save_binary(os.path.join(out, "Data", "Models", "Back_54_reg_3.qrnm"))


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_R543_back.png"), 256, 192, panel_back)
    for kind in ("rod", "joint", "post", "casing", "palm", "finger"):
        w, h, pixel = part_picture(kind)
        write_png(os.path.join(textures, "AMBR_R543_%s.png" % kind), w, h, pixel)
    for ok in (True, False):
        for look in LOOKS:
            write_png(os.path.join(textures, "AMBR_R543_%s%s.png" % ("ok" if ok else "arrow", look)), 64, 64,
                      button_picture(ok, look))
    write_arm_model(out)
    animation = os.path.join(out, "Data", "Animation")
    for start, end in ARM_MOVES:
        with open(os.path.join(animation, "Back_54_reg_3_anim%d-%d.xaf" % (start, end)), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(move_animation(start, end))

    records, models, meshes = [], [], []
    for stem, (x, z), turn in ARM_BUTTONS:
        picture = "ok" if turn is None else "arrow"
        for look in LOOKS:
            records.append((stem + look, "", "a look of %s, drawn by the script" % stem))
            models.append((stem + look, "AMBR_R543_%s%s.png" % (picture, look), BUTTON_HALF + 2, BUTTON_HALF + 2,
                           x, 2, z, turn or 0))
    records.append(("S_back_reg", "TS_back_reg", "the panel, over the looks; the script draws the buttons and the arm"))
    models.append(("S_back_reg", "AMBR_R543_back.png", PANEL_HALF[0], PANEL_HALF[1], 0, 1, 0, 0))
    meshes.append(("TS_back_reg", PANEL_HALF[0], PANEL_HALF[1], 0, 0, 0))
    for stem, (x, z), _ in ARM_BUTTONS:
        records.append(("", stem + "_T", "the button %s" % stem))
        meshes.append((stem + "_T", BUTTON_HALF, BUTTON_HALF, x, z, 0))
    write_puzzle_scene(out, "Regions", "Back_54_reg_3", "the manipulator arm, in the cellar's second cabinet",
                       "tools/puzzles/arm.py", records, models, meshes)


EPISODE = episode(complete="a_mainipulyator_B54R3_end", clue="t_clue_arm",
                  note="done when the arm is up, swung right and its gripper lowered by OK (up, up, right, right, OK)")
