"""The stone field ("Data/Level/Back_46-1.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The stone field over the pyramid ("Data/Level/Back_46-1.xml") -------------------
# Sixty-five loose stones on sand over a buried pyramid at (-330, 67). The
# script (CLevel_46_1) flings a stone pressed and pulled, and tells the
# scene "a_b46_1_can_take_pyramid" once none lies within 100 of the centre:
# the pyramid ("B46Piramida", under the stones) then becomes a find, and
# taking it is the puzzle's work. Stones stand more than 75 apart, so that
# a fling kicks no neighbour and a play script can tell where each lands.
PYRAMID = (-330, 67)
STONE_HALF = 22
# The three over the pyramid, 45 from its centre, 120 degrees apart.
NEAR_STONES = [(PYRAMID[0] + 45 * math.cos(a), PYRAMID[1] + 45 * math.sin(a))
               for a in (0.0, 2 * math.pi / 3, 4 * math.pi / 3)]


def _field_stones():
    """Stone 1 .. 65 ((x, z) each): the three near ones, then a grid 86
    apart over the sand, kept 180 from the pyramid, off the way back and
    the panel."""
    places = list(NEAR_STONES)
    for row in range(8):
        for col in range(12):
            x, z = -480 + 86 * col + (43 if row % 2 else 0), 340 - 85 * row
            if math.hypot(x - PYRAMID[0], z - PYRAMID[1]) < 180 or x > 480 or z < -250:
                continue
            if abs(x) < 60 and z < -200:
                continue
            places.append((x, z))
    return places[:65]


STONES = _field_stones()
assert len(STONES) == 65, len(STONES)


def sand(x, y, w=256, h=192):
    """Damp sand, darker toward the edges, with the pyramid's buried base
    showing as a faint square."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    colour = blend((150, 128, 92, 255), (186, 162, 118, 255), smooth_value(x, y, 10, 461))
    edge = max(abs(wx) / 512, abs(wz) / 384)
    colour = blend(colour, (70, 58, 44, 255), max(0.0, edge - 0.7) * 1.6)
    dx, dz = abs(wx - PYRAMID[0]), abs(wz - PYRAMID[1])
    if 94 < max(dx, dz) < 103:
        colour = blend(colour, (110, 92, 66, 255), 0.5)
    return colour


def pyramid(x, y, w=64, h=64):
    """The pyramid's stone tip seen from above: four faces, lit from the top left."""
    dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
    if max(abs(dx), abs(dy)) > w / 2 - 1:
        return CLEAR
    if abs(dx) > abs(dy):
        face = (214, 186, 120, 255) if dx < 0 else (140, 114, 70, 255)
    else:
        face = (232, 206, 140, 255) if dy < 0 else (120, 96, 58, 255)
    if abs(abs(dx) - abs(dy)) < 1.2:
        face = (90, 70, 44, 255)
    return blend(face, (60, 48, 30, 255), 0.2 * smooth_value(x, y, 6, 462))


def stone_picture(seed):
    """A grey pebble, a little irregular."""
    def pixel(x, y, w=32, h=32):
        dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
        a = math.atan2(dy, dx)
        r = 14 + 1.5 * math.sin(3 * a + seed) + math.cos(5 * a + 2 * seed)
        d = math.hypot(dx, dy)
        if d > r:
            return CLEAR
        light = 0.5 + 0.5 * (-(dx + dy) / (2 * r))
        return blend((70, 70, 74, 255), (176, 172, 166, 255), 0.3 + 0.5 * light + 0.2 * pixel_noise(x, y, 470 + seed))
    return pixel


def shadow(x, y, w=32, h=32):
    d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2) / (w / 2)
    return (30, 24, 18, int(120 * max(0.0, 1 - d) ** 0.7)) if d < 1 else CLEAR


def mask(x, y, w=256, h=192):
    """Shade round the edges, which drifts a little after the cursor."""
    d = max(abs(x + 0.5 - w / 2) / (w / 2), abs(y + 0.5 - h / 2) / (h / 2))
    return (20, 14, 10, int(150 * max(0.0, d - 0.75) / 0.25)) if d > 0.75 else CLEAR


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B46_1_sand.png"), 256, 192, sand)
    write_png(os.path.join(textures, "AMBR_B46_1_pyramid.png"), 64, 64, pyramid)
    for v in range(4):
        write_png(os.path.join(textures, "AMBR_B46_1_stone_%d.png" % v), 32, 32, stone_picture(v))
    write_png(os.path.join(textures, "AMBR_B46_1_shadow.png"), 32, 32, shadow)
    write_png(os.path.join(textures, "AMBR_B46_1_mask.png"), 256, 192, mask)
    records = [("S_Back", "TS_Back", "the sand")]
    models = [("S_Back", "AMBR_B46_1_sand.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    pyramid_index = len(records)
    records.append(("B46Piramida", "TF_B46Piramida", "the pyramid, a find once the stones are off it"))
    models.append(("B46Piramida", "AMBR_B46_1_pyramid.png", 70, 70, PYRAMID[0], 1, PYRAMID[1], 0))
    meshes.append(("TF_B46Piramida", 70, 70, PYRAMID[0], PYRAMID[1], 0))
    for n, (x, z) in enumerate(STONES, 1):
        records.append(("S_TenKamen_%02d" % n, "", "the shadow of stone %d" % n))
        models.append(("S_TenKamen_%02d" % n, "AMBR_B46_1_shadow.png", STONE_HALF + 2, STONE_HALF + 2,
                       x + 7, 2, z - 7, 0))
    for n, (x, z) in enumerate(STONES, 1):
        note = "stone %d" % n + (": the script draws all the stones at this one" if n == 65 else "")
        records.append(("S_Kamen_%02d" % n, "T_Kamen_%02d" % n, note))
        models.append(("S_Kamen_%02d" % n, "AMBR_B46_1_stone_%d.png" % (n % 4), STONE_HALF, STONE_HALF, x, 3, z, 0))
        meshes.append(("T_Kamen_%02d" % n, STONE_HALF, STONE_HALF, x, z, 0))
    records.append(("S_Maska", "", "the shade that drifts after the cursor"))
    models.append(("S_Maska", "AMBR_B46_1_mask.png", 512, 384, 0, 4, 0, 0))
    info = way_back(place, 5, records, models, meshes)
    info = '    <find><Object Name="B46Piramida" ind="%d"/></find>\n' % pyramid_index + info
    write_puzzle_scene(out, "Level", place.scene, "the stone field over the pyramid, behind a door in the cellar",
                       "tools/puzzles/stone_field.py", records, models, meshes, info)


# The pyramid is taken as a find: its task opens when the script finds the
# centre clear, and its take is the puzzle's completion.
EPISODE = episode(text="t_stone_field", complete="del_find_B46Piramida",
                  actions=('<Action Name="a_b46_1_can_take_pyramid">\n'
                           '  <Open Type="Sadanie_simple" par1="find" par2="B46Piramida"/>\n'
                           '</Action>'),
                  note="done when the pyramid, cleared of stones, is taken")
