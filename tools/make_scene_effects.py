#!/usr/bin/env python3
"""The models and pictures of the demo's light, weather and decoration
effects, added to the scenes' model files by their writers
(tools/make_models.py quay, street, hidden; tools/make_pier.py), each after
the scene's other models, and the quay flag's animated model:

- Amber Quay ("Back_1.qrnm"): the glint "S_B1Bliki" and its birth points
  "P_B1Bliki" in "Back_1.qrnP" (ROBLIKI), the spray's place "S_B1Bryzgi"
  at the quay wall (PARTICLE) and the harbour flag "S_B1Flazhok" on the
  house, whose cloth waves through "Data/Models/AMBR_B1_flag_anim.qrnm"
  ("Data/Animation/QuayAnims.xml", ANIMATION3D);
- Harbour Street ("Back_3.qrnm"): the lamp lights "S_B3Lampa_1" (on the
  lamp post) and "S_B3Lampa_2" (by the office door) (LAMPA), the leaves'
  field "S_B3Listopad" and four leaves "S_B3List_1".."4" (LISTOPAD);
- the Net Loft ("Back_3_Hog.qrnm"): two beams through the slats,
  "S_HKLuchi" (LUCHIPIL, its dust "AMBR_HK_dust.png");
- the Lighthouse Gallery ("Back_4.qrnm"): the lens sparkle "S_B4Blesk" on
  the points "P_B4Prizma" of "Back_4.qrnP" (BLESK), the lamp's beam
  "S_B4Luch" modelled from the lamp out (LUCHI turned by ROTATE), the place
  "S_B4Ogni" of the fleet's lights on the horizon (VIDEO_OBJ,
  "Data/Video/FleetLights.ogv" by tools/make_videos.sh);
- the signal board ("Back_21_MG13.qrnm"): the arcs' place "S_B21Dugi",
  three arcs "S_B21Duga_1".."3" and their glow "S_B21Zasvet"
  (MOLNII_ELEKTR);
- the Sunken Pier ("Back_12.qrnm"): the storm's place "S_B12Groza", the sky's
  flash "S_B12Vspyshka" and two bolts "S_B12Molniya_1", "_2" (MOLNIA), the
  rainwater from the locker's roof "S_B12Struya" (STRUYA).

The entries are in the scenes' "_anim.xml" files. Coordinates as in
tools/make_models.py: x right, y the depth, z up the screen.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import (CLEAR, AnimBuilder, blend, pixel_noise, quat_y, translation_matrix,  # noqa: E402
                       write_descriptions, write_png)


# --- pictures ---------------------------------------------------------------

def _soft(d):
    """1 at the centre of a unit disc, 0 at its rim and outside."""
    return max(0.0, 1.0 - d) ** 2


def glint(x, y, w=16, h=16):
    """A glint on the water: a white four-pointed star."""
    dx, dy = (x - 7.5) / 7.5, (y - 7.5) / 7.5
    a = max(_soft(math.hypot(dx, dy) * 1.2), _soft(abs(dx)) * _soft(abs(dy) * 4),
            _soft(abs(dy)) * _soft(abs(dx) * 4))
    return (255, 255, 255, int(255 * min(1.0, a * 1.5)))


def harbour_flag(x, y, w=32, h=16):
    """The harbour's flag: deep blue with an amber band and a white disc."""
    if math.hypot(x - 9, y - 7.5) < 3.5:
        return (245, 240, 225, 255)
    if 6 <= y <= 9:
        return (240, 175, 50, 255)
    return (30, 60, 130, 255)


def flag_pole(x, y, w=4, h=16):
    return (95, 70, 45, 255)


def leaf(hue):
    """A leaf: an almond shape with a darker midrib, in one autumn colour."""
    colours = [(200, 90, 30), (225, 160, 40), (160, 60, 35), (150, 140, 50)]
    base = colours[hue]

    def pixel(x, y, w=16, h=16):
        u, v = (x - 7.5) / 7.5, (y - 7.5) / 7.5
        if abs(u) > (1 - v * v) * 0.55:
            return CLEAR
        shade = 0.35 if abs(u) < 0.08 else 0.15 * pixel_noise(x, y, hue + 40)
        return blend(base + (255,), (70, 40, 20, 255), shade)
    return pixel


def lamp_light(x, y, w=64, h=64):
    """A lamp's light: a warm glow bright at its heart."""
    d = math.hypot(x - 31.5, y - 31.5) / 31.5
    return (255, 215, 130, int(255 * min(1.0, _soft(d) * 1.2)))


def loft_beam(x, y, w=32, h=64):
    """A beam of sunlight: pale gold, soft at both sides, fading low."""
    side = 1.0 - abs(x - 15.5) / 15.5
    return (255, 235, 180, int(110 * min(1.0, side * 2.5) * (1.0 - 0.5 * y / 63)))


def loft_dust(x, y, w=64, h=64):
    """Dust in the beams: bright specks on black (the beam's light times
    this is added over the scene)."""
    n = pixel_noise(x, y, 77)
    if n > 0.985:
        return (255, 255, 255, 255)
    if n > 0.96:
        return (120, 120, 110, 255)
    return (0, 0, 0, 255)


def prism_spark(x, y, w=32, h=32):
    """A sparkle on the lens's prisms: a white star with a pale gold heart."""
    dx, dy = (x - 15.5) / 15.5, (y - 15.5) / 15.5
    a = max(_soft(math.hypot(dx, dy) * 2.2), _soft(abs(dx) * 1.05) * _soft(abs(dy) * 8),
            _soft(abs(dy) * 1.05) * _soft(abs(dx) * 8))
    return (255, 245, 200, int(255 * min(1.0, a * 1.3)))


def lamp_beam(x, y, w=32, h=128):
    """The lighthouse lamp's beam: warm white, bright at the lamp (y = 0),
    fading out along its length and at its sides."""
    side = 1.0 - abs(x - 15.5) / 15.5
    return (255, 240, 190, int(200 * min(1.0, side * 2.0) * (1.0 - y / 127.0) ** 1.3))


def glowing_line(core_share, core, haze, haze_alpha):
    """A bright line across a 16-pixel width: a solid core `core_share` of
    the half width, in a haze that fades out to the sides."""
    def pixel(x, y, w=16, h=16):
        d = abs(x - 7.5) / 7.5
        if d < core_share:
            return core + (255,)
        return haze + (int(haze_alpha * _soft(d)),)
    return pixel


def arc_glow(x, y, w=64, h=64):
    d = math.hypot(x - 31.5, y - 31.5) / 31.5
    return (130, 190, 255, int(255 * min(1.0, 1.3 * _soft(d))))


def sky_flash(x, y, w=16, h=16):
    """The lightning's flash over the sky: pale blue white, strongest high up,
    gone at the horizon."""
    return (200, 215, 255, int(255 * (1.0 - y / 15) ** 0.7))


def stream_water(x, y, w=16, h=64):
    """Rainwater pouring: pale streaks down its length, clear at the sides."""
    side = 1.0 - abs(x - 7.5) / 7.5
    streak = 0.25 + 0.75 * pixel_noise(x // 2, y // 5, 63)
    return (200, 222, 240, int(170 * min(1.0, side * 1.8) * streak))


EFFECT_TEXTURES = {
    "AMBR_B1_glint.png": (16, 16, glint),
    "AMBR_B1_harbourflag.png": (32, 16, harbour_flag),
    "AMBR_B1_flagpole.png": (4, 16, flag_pole),
    "AMBR_B3_leaf1.png": (16, 16, leaf(0)),
    "AMBR_B3_leaf2.png": (16, 16, leaf(1)),
    "AMBR_B3_leaf3.png": (16, 16, leaf(2)),
    "AMBR_B3_leaf4.png": (16, 16, leaf(3)),
    "AMBR_B3_lamplight.png": (64, 64, lamp_light),
    "AMBR_HK_beam.png": (32, 64, loft_beam),
    "AMBR_HK_dust.png": (64, 64, loft_dust),
    "AMBR_B4_spark.png": (32, 32, prism_spark),
    "AMBR_B4_beam.png": (32, 128, lamp_beam),
    # An electric arc: a white core in a blue haze; a lightning bolt.
    "AMBR_B21_arc.png": (16, 16, glowing_line(0.2, (240, 250, 255), (120, 180, 255), 255)),
    "AMBR_B21_arcglow.png": (64, 64, arc_glow),
    "AMBR_B12_flash.png": (16, 16, sky_flash),
    "AMBR_B12_bolt.png": (16, 16, glowing_line(0.25, (255, 255, 255), (170, 190, 255), 230)),
    "AMBR_B12_stream.png": (16, 64, stream_water),
}


def write_effect_textures(out, prefix):
    """The pictures whose names start with `prefix` (one scene's)."""
    folder = os.path.join(out, "Data", "Textures")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, pixel) in EFFECT_TEXTURES.items():
        if name.startswith(prefix):
            write_png(os.path.join(folder, name), w, h, pixel)


# --- shapes -----------------------------------------------------------------

def _material(b, texture, setting="MT_TEXTURE_ALPHA_LOGO"):
    return b.material(texture, texture=texture, render_setting=setting)


def _ribbon(b, points, half_width, material):
    """A strip of quads along the polyline `points` [(x, z)], `half_width`
    wide either side; u across it, v along it."""
    positions, uvs, indices = [], [], []
    for i, (x, z) in enumerate(points):
        ax, az = points[max(i - 1, 0)]
        bx, bz = points[min(i + 1, len(points) - 1)]
        dx, dz = bx - ax, bz - az
        length = math.hypot(dx, dz) or 1.0
        nx, nz = -dz / length * half_width, dx / length * half_width
        v = i / (len(points) - 1)
        positions += [(x + nx, 0.0, z + nz), (x - nx, 0.0, z - nz)]
        uvs += [(0.0, v), (1.0, v)]
    for i in range(len(points) - 1):
        a = 2 * i
        indices += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
    return b.triangles(positions, indices, material, uvs)


def _marker(b, name, x, depth, z):
    """A scene object that only places an effect: a speck of glow."""
    b.model(name, [b.quad(-2, -2, 2, 2, material=_material(b, "AMBR_B1_glow.png"))], translation=(x, depth, z))


# --- scenes -----------------------------------------------------------------

# The glints' birth points over the harbour water: (x, z) pairs in rows.
QUAY_GLINT_ROWS = [(-10, -470, 460, 70), (25, -430, 480, 60), (60, -480, 170, 45), (95, -400, 160, 40)]

# The harbour flag on the master's house: where its pole stands (x, depth,
# z of the pole's top), the cloth's length and half height.
QUAY_FLAG = (282, 13.6, 246, 44, 11)


def quay_effect_models(b, out):
    """Amber Quay's glint, spray place and flag, after its other models."""
    write_effect_textures(out, "AMBR_B1_")
    b.model("S_B1Bliki", [b.quad(-10, -10, 10, 10, material=_material(b, "AMBR_B1_glint.png"))],
            translation=(0, 21, 40))
    _marker(b, "S_B1Bryzgi", -211, 21.1, -64)
    x, depth, z, length, half = QUAY_FLAG
    b.model("S_B1Flazhok", [b.quad(0, -2 * half, length, 0, material=_material(b, "AMBR_B1_harbourflag.png")),
                            b.quad(-3, -48, 0, 0, material=_material(b, "AMBR_B1_flagpole.png"))],
            translation=(x, depth, z))

    # The glints' points, a little deeper nearer the viewer (larger glints).
    p = type(b)()
    points = []
    for z, x0, x1, step in QUAY_GLINT_ROWS:
        for k, x in enumerate(range(x0, x1 + 1, step)):
            jitter = (k * 37 + z) % 23 - 11
            points.append((float(x + jitter), 16.0 + (100 - z) / 140.0, float(z + (k % 3) * 4)))
    p.model("P_B1Bliki", [p.points(points)])
    p.save_binary(os.path.join(out, "Data", "Level", "Back_1.qrnP"))
    write_quay_flag_animation(out)


def write_quay_flag_animation(out):
    """The harbour flag's cloth on three joints from the pole's top (the
    node's origin), waving in a loop: "AMBR_B1_flag_anim.qrnm", node
    "B1Flag", clip "Wave", described as "quay_flag_wave"."""
    _, _, _, length, half = QUAY_FLAG
    b = AnimBuilder()
    cloth = _material(b, "AMBR_B1_harbourflag.png")
    pole = _material(b, "AMBR_B1_flagpole.png")
    step = length / 2
    j0 = b.model("B1FlagJoint0")
    j1 = b.model("B1FlagJoint1", translation=(step, 0, 0), parent=j0)
    j2 = b.model("B1FlagJoint2", translation=(step, 0, 0), parent=j1)
    positions, joints, weights, indices, uvs = [], [], [], [], []
    columns = 7
    for c in range(columns):
        t = c / (columns - 1.0)
        for row, zz in enumerate((0.0, -2 * half)):
            positions.append((length * t, 0.0, zz))
            uvs.append((t, float(row)))
            j = min(int(t * 2), 1)
            frac = t * 2 - j
            joints.append((j, j + 1, 0, 0))
            weights.append((1 - frac, frac, 0, 0))
    for c in range(columns - 1):
        a = 2 * c
        indices += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
    pole_quad = [(-3, 0, 0), (0, 0, 0), (0, 0, -48), (-3, 0, -48)]
    flag = b.model("B1Flag", [
        b.skinned(positions, indices, joints, weights, cloth, uvs),
        b.skinned(pole_quad, [0, 1, 2, 0, 2, 3], [(0, 0, 0, 0)] * 4, [(1, 0, 0, 0)] * 4, pole,
                  [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)])])
    b.skin(flag, [j0, j1, j2], [translation_matrix(0, 0, 0), translation_matrix(-step, 0, 0),
                                translation_matrix(-2 * step, 0, 0)])
    times = [0, 0.5, 1.0, 1.5, 2.0]
    b.animation("Wave", [
        (j1, "rotation", "LINEAR", times, [quat_y(-10), quat_y(6), quat_y(12), quat_y(-4), quat_y(-10)]),
        (j2, "rotation", "LINEAR", times, [quat_y(16), quat_y(-14), quat_y(-8), quat_y(18), quat_y(16)]),
    ])
    path = os.path.join(out, "Data", "Models", "AMBR_B1_flag_anim.qrnm")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)
    write_descriptions(os.path.join(out, "Data", "Animation", "QuayAnims.xml"), [
        [("Name", "quay_flag_wave"), ("File", "Data\\Models\\AMBR_B1_flag_anim.qrnm"), ("Node", "B1Flag"),
         ("Clip", "Wave")],
    ])


def street_effect_models(b, out):
    """Harbour Street's two lamp lights and the falling leaves: the field's
    place at the scene's middle, in front of everything, and the leaves
    modelled at the origin (the effect places each)."""
    write_effect_textures(out, "AMBR_B3_")
    light = _material(b, "AMBR_B3_lamplight.png")
    b.model("S_B3Lampa_1", [b.quad(-48, -48, 48, 48, material=light)], translation=(10, 24, 56))
    b.model("S_B3Lampa_2", [b.quad(-36, -36, 36, 36, material=light)], translation=(-100, 24, 84))
    b.model("S_B3Listopad", [b.quad(-2, -2, 2, 2, material=_material(b, "AMBR_B3_leaf1.png"))],
            translation=(0, 25, 0))
    for k in range(1, 5):
        b.model("S_B3List_%d" % k, [b.quad(-14, -14, 14, 14, material=_material(b, "AMBR_B3_leaf%d.png" % k))])


def loft_effect_models(b, out):
    """The Net Loft's beams through the slats: two slanted shafts from the
    top right down to the floor, one model."""
    write_effect_textures(out, "AMBR_HK_")
    beam = _material(b, "AMBR_HK_beam.png", "MT_TEXTURE_ALPHA_SMOOTH_OVERLAY")
    parts = []
    for top_x, width in ((300, 60), (420, 44)):
        # From above the top edge down to the floor (-300), leaning left.
        top, bottom = (top_x + 30, 434), (top_x - 420, -300)
        positions = [(top[0] - width, 0.0, top[1]), (top[0] + width, 0.0, top[1]),
                     (bottom[0] + width * 1.6, 0.0, bottom[1]), (bottom[0] - width * 1.6, 0.0, bottom[1])]
        uvs = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
        parts.append(b.triangles(positions, [0, 1, 2, 0, 2, 3], beam, uvs))
    b.model("S_HKLuchi", parts, translation=(0, 8, 0))


# The lens around the lamp's burner: its centre (x, z) and half axes.
GALLERY_LENS = (0, 48, 46, 26)


def gallery_effect_lights(b, out):
    """The gallery's lens sparkle and its points, the lamp's beam from the
    lamp out (the node at the lamp, so that it turns about it), and the
    place of the fleet's lights on the horizon."""
    write_effect_textures(out, "AMBR_B4_")
    cx, cz, rx, rz = GALLERY_LENS
    b.model("S_B4Blesk", [b.quad(-20, -20, 20, 20, material=_material(b, "AMBR_B4_spark.png"))],
            translation=(cx, 4.4, cz))
    beam = _material(b, "AMBR_B4_beam.png")
    # Rows across the widening beam, each running the texture's width, so
    # that its soft sides follow the beam's edges.
    length, rows = 560, 8
    positions, uvs, indices = [], [], []
    for r in range(rows + 1):
        t = r / rows
        half = 8 + 82 * t
        positions += [(-half, 0.0, length * t), (half, 0.0, length * t)]
        uvs += [(0.0, t), (1.0, t)]
    for r in range(rows):
        a = 2 * r
        indices += [a + 2, a + 3, a + 1, a + 2, a + 1, a]
    b.model("S_B4Luch", [b.triangles(positions, indices, beam, uvs)], translation=(0, 4.5, 62))
    _marker(b, "S_B4Ogni", -240, 4.6, 104)

    p = type(b)()
    points = []
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.3
        points.append((cx + rx * math.cos(a), 0.0, cz + rz * math.sin(a)))
    p.model("P_B4Prizma", [p.points(points)])
    p.save_binary(os.path.join(out, "Data", "Level", "Back_4.qrnP"))


# The signal board's arcs: polylines (x, z) between the terminals on its top
# frame (the board reaches z 321), leaping up into the air over it.
BOARD_ARCS = [
    [(-150, 322), (-140, 348), (-118, 340), (-100, 366), (-80, 346), (-62, 322)],
    [(-52, 322), (-40, 356), (-18, 344), (-2, 378), (20, 352), (34, 322)],
    [(44, 322), (58, 350), (78, 338), (98, 364), (118, 342), (132, 322)],
]


def board_effect_models(b, out):
    """The signal board's arcs, their glow and the effect's place."""
    write_effect_textures(out, "AMBR_B21_")
    arc = _material(b, "AMBR_B21_arc.png", "MT_TEXTURE_ALPHA_SMOOTH_OVERLAY")
    _marker(b, "S_B21Dugi", 0, 2.5, 340)
    for k, points in enumerate(BOARD_ARCS, 1):
        b.model("S_B21Duga_%d" % k, [_ribbon(b, points, 6, arc)], translation=(0, 2.6, 0))
    b.model("S_B21Zasvet", [b.quad(-180, -50, 180, 50, material=_material(b, "AMBR_B21_arcglow.png"))],
            translation=(-9, 2.55, 340))


# The pier's bolts: polylines (x, z) from the top edge down into the sky.
PIER_BOLTS = [
    [(170, 384), (150, 340), (178, 300), (140, 250), (162, 214), (150, 180)],
    [(330, 384), (346, 346), (318, 310), (350, 270), (336, 236)],
]

# The gutter's spout on the locker's roof (x, depth, z) and the stream's length.
PIER_STREAM = (-238, 21, -94, 170)


def pier_effect_models(b, out):
    """The Sunken Pier's storm: the flash over the sky and two bolts, the
    storm's place, and the rainwater pouring from the locker's roof (the
    stream modelled from its spout down, along -z, so that it grows from
    the spout)."""
    write_effect_textures(out, "AMBR_B12_")
    _marker(b, "S_B12Groza", 0, 21.5, 300)
    b.model("S_B12Vspyshka", [b.quad(-512, -140, 512, 140, material=_material(b, "AMBR_B12_flash.png"))],
            translation=(0, 0.5, 244))
    bolt = _material(b, "AMBR_B12_bolt.png")
    for k, points in enumerate(PIER_BOLTS, 1):
        b.model("S_B12Molniya_%d" % k, [_ribbon(b, points, 5, bolt)], translation=(0, 0.6, 0))
    x, depth, z, length = PIER_STREAM
    stream = _material(b, "AMBR_B12_stream.png", "MT_STRUYA")
    b.model("S_B12Struya", [b.quad(-5, -length, 5, 0, material=stream)], translation=(x, depth, z))
