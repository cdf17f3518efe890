#!/usr/bin/env python3
"""The Net Loft, the demo's hidden-object scene: its pictures, models and
hit meshes.

    python3 tools/make_loft.py [DEMODIR]
    python3 tools/make_loft.py preview PICTURE.png

writes "Data/Textures/AMBR_HL_*.png" and "Data/Level/Back_3_Hog.qrnm" and
".qrnt" (default Demo); tools/make_models.py hidden calls it too.

The loft is painted in layers: the wall (planks, roof beams, a round
window, two shelves, a draped net, oars and a barrel) in one backdrop
picture; then the clutter ("S_HKClutter_01".."_12": floats, rope coils,
crates, a hanging net, shells, a brass lantern, a clock and look-alikes of
the anchor and the hook); then the nine pieces of the list ("HK_NetLoft_01"
.."_09": anchor, bell, boot, compass, hook, starfish and a chart torn in
three), each among things of its own colours; then the foreground that
partly covers some of them (nets, a sack, a rope coil, a barrel, crates,
an oar, a stray sheet of paper). Each piece's hit mesh is the turned box
of its picture's opaque part.

The generator checks what a player sees: each piece must lie inside the
scene above the panel, and at most a third of its opaque picture may be
covered by what is drawn after it (it stops with a message otherwise).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, textured_material, write_png  # noqa: E402
from make_scene_effects import loft_effect_models  # noqa: E402
from paint import Canvas, grain, inside_polygon, mix, noise, shaded, smooth_noise, solid  # noqa: E402

SIZE = 128            # every object's picture is SIZE x SIZE
BACK_W, BACK_H = 512, 384
PANEL_TOP_Z = -288    # the panel's top edge (GamePanel.xml, y 672) in scene units

WOOD_LIGHT, WOOD_DARK = (134, 98, 60), (84, 58, 34)
ROPE, ROPE_DARK = (176, 140, 88), (118, 90, 55)
IRON, RUST = (92, 98, 108), (128, 84, 56)
BRASS = (200, 160, 72)
PARCHMENT = (226, 206, 160)


# --- the backdrop ---------------------------------------------------------------------------
def paint_back():
    c = Canvas(BACK_W, BACK_H)
    planks = grain(WOOD_LIGHT, WOOD_DARK, seed=31, scale=5.0, streak=(0.25, 1.0))
    c.rect(0, 0, BACK_W, BACK_H, planks)
    for x in range(0, BACK_W, 26):
        c.rect(x, 0, x + 2, 300, solid((52, 34, 20)))
    # The roof: a beam along the top and two rafters down to the corners.
    c.rect(0, 0, BACK_W, 22, grain((96, 66, 38), (60, 40, 22), seed=32, scale=8.0))
    c.rect(0, 22, BACK_W, 25, solid((40, 26, 14)))
    c.segment(0, 60, 150, 0, 14, grain((100, 70, 40), (64, 42, 24), seed=33))
    c.segment(BACK_W, 60, BACK_W - 150, 0, 14, grain((100, 70, 40), (64, 42, 24), seed=34))
    # The round window: the dusk over the harbour, its frame and cross.
    wx, wy, wr = 300, 72, 34

    def sky(x, y):
        t = (y - (wy - wr)) / (2 * wr)
        r, g, b = mix((70, 60, 120), (250, 170, 90), t)
        return (r, g, b, 255)
    c.ellipse(wx, wy, wr, wr, sky)
    c.ellipse(wx, wy + 22, wr - 4, 8, solid((40, 70, 110)))  # the sea's line
    c.ring(wx, wy, wr, wr + 6, grain((110, 78, 46), (70, 48, 26), seed=35))
    c.rect(wx - 2, wy - wr, wx + 2, wy + wr, solid((70, 48, 26)))
    c.rect(wx - wr, wy - 2, wx + wr, wy + 2, solid((70, 48, 26)))
    # Light from the window falling across the wall.
    c.polygon([(wx - 30, wy + 20), (wx + 30, wy + 20), (wx + 120, 300), (wx - 20, 300)],
              solid((255, 200, 120), 26))
    # Shelves with brackets, and what stands on them (painted, not findable).
    for x0, x1, y in ((10, 222, 115), (290, 506, 178)):
        c.rect(x0, y, x1, y + 8, grain((150, 110, 66), (100, 70, 40), seed=36, streak=(1.0, 0.2)))
        c.rect(x0, y + 8, x1, y + 10, solid((40, 26, 14), 180))
        for bx in (x0 + 14, x1 - 22):
            c.polygon([(bx, y + 8), (bx + 8, y + 8), (bx + 8, y + 30)], solid((70, 48, 26)))
    for i, x in enumerate((30, 52, 196)):
        glass = [(70, 110, 90), (120, 90, 60), (90, 100, 130)][i]
        c.rect(x, 88, x + 16, 115, shaded(glass, (x + 8, 100), 14))
        c.rect(x + 4, 82, x + 12, 88, solid((60, 40, 24)))
    for i, x in enumerate((300, 318, 336)):
        c.rect(x, 150 + i * 2, x + 16, 178, grain([(120, 50, 40), (60, 80, 110), (90, 110, 60)][i],
                                                 (50, 40, 30), seed=37 + i))
    c.rect(470, 156, 500, 178, shaded((150, 150, 160), (485, 166), 16))
    # The draped net over the top left, hanging from three nails.
    def net_at(x, y):
        sag = 26 + 30 * math.sin(math.pi * min(1.0, x / 210.0))
        return y < sag + 40 and y > 22 + 8 * math.sin(x / 35.0) and x < 215 and (
            (x + y) % 10 < 1.3 or (x - y) % 10 < 1.3)
    c.fill(net_at, solid(ROPE_DARK), (0, 20, 216, 100))
    for nx in (8, 100, 208):
        c.ellipse(nx, 28, 3, 3, solid((40, 40, 44)))
    # Floor boards, darker to the front.
    def floor(x, y):
        t = (y - 290) / 94.0
        r, g, b = mix((118, 84, 50), (60, 40, 24), t * 0.8 + 0.25 * smooth_noise(x, y * 4, 9, 38))
        if (y - 290) % 18 < 2:
            r, g, b = r * 0.55, g * 0.55, b * 0.55
        return (r, g, b, 255)
    c.rect(0, 290, BACK_W, BACK_H, floor)
    c.rect(0, 286, BACK_W, 292, solid((50, 32, 18)))
    # Oars leaning on the wall, a barrel in the far corner.
    for x, lean in ((236, 20), (256, 14)):
        c.segment(x, 120, x + lean, 292, 6, grain((170, 130, 80), (120, 88, 50), seed=39))
        c.ellipse(x + lean, 276, 8, 18, grain((170, 130, 80), (120, 88, 50), seed=40))
    c.rect(440, 222, 500, 296, grain((120, 80, 44), (80, 52, 28), seed=41, streak=(0.3, 1.0)))
    for y in (232, 258, 284):
        c.rect(440, y, 500, y + 4, solid((60, 60, 66)))
    # A rack of tools under the window, ropes hanging from the rafters,
    # baskets and a folded sail along the back of the floor.
    c.rect(150, 132, 232, 138, solid((80, 56, 30)))
    for x, length in ((160, 40), (180, 52), (204, 34), (222, 46)):
        c.segment(x, 136, x, 136 + length, 3, solid((60, 62, 68)))
    c.rect(172, 176, 188, 190, solid((110, 80, 44)))
    c.polygon([(196, 170), (214, 170), (214, 176), (196, 200)], solid((150, 150, 158)))
    for x, length in ((120, 130), (384, 96), (410, 150)):
        c.fill(lambda px, py, x=x, length=length: abs(px - x - 3 * math.sin(py / 9.0)) < 2.2 and 24 <= py <= 24 + length,
               grain(ROPE, ROPE_DARK, seed=42), (x - 6, 24, x + 6, 24 + length))
    for x, w, colour in ((150, 46, (150, 120, 70)), (330, 60, (200, 190, 170)), (384, 40, (140, 110, 64))):
        c.ellipse(x + w / 2, 284, w / 2, 20, grain(colour, mix(colour, (40, 30, 20), 0.5), seed=43, scale=3.0))
    for x, y in ((30, 130), (70, 136), (470, 190)):
        c.segment(x, y, x + 26, y + 34, 3, solid((60, 62, 68)))
    # Dark corners: the loft's light comes from the window.
    def vignette(x, y):
        d = math.hypot((x - 300) / 300.0, (y - 150) / 260.0)
        return (10, 6, 2, max(0.0, min(200.0, (d - 0.6) * 260)))
    c.rect(0, 0, BACK_W, BACK_H, vignette)
    return c


# --- the pieces -----------------------------------------------------------------------------
def paint_anchor(colour=IRON, rust=0.0, seed=50):
    c = Canvas(SIZE, SIZE)
    metal = grain(mix(colour, RUST, rust), mix(colour, (40, 40, 46), 0.5), seed=seed, scale=4.0)
    c.ring(64, 16, 7, 12, metal)
    c.segment(64, 26, 64, 106, 10, metal)
    c.segment(36, 40, 92, 40, 8, metal)
    c.ellipse(36, 40, 6, 6, metal)
    c.ellipse(92, 40, 6, 6, metal)
    c.arc(64, 72, 38, 20, 160, 9, metal)
    c.polygon([(14, 88), (34, 96), (18, 108)], metal)
    c.polygon([(114, 88), (94, 96), (110, 108)], metal)
    c.segment(60, 30, 60, 100, 2, solid((160, 166, 176), 140))
    return c


def paint_bell():
    c = Canvas(SIZE, SIZE)
    brass = shaded(BRASS, (52, 60), 50)
    c.ring(64, 14, 6, 11, solid((120, 90, 40)))
    c.polygon([(44, 24), (84, 24), (90, 40), (96, 92), (110, 104), (18, 104), (32, 92), (38, 40)], brass)
    c.rect(18, 102, 110, 110, solid((140, 100, 40)))
    c.ellipse(64, 116, 9, 9, shaded((110, 80, 36), (60, 112), 9))
    c.segment(44, 60, 90, 60, 2, solid((150, 110, 50)))
    return c


def paint_boot():
    c = Canvas(SIZE, SIZE)
    leather = grain((84, 62, 44), (50, 36, 26), seed=51, scale=5.0)
    c.polygon([(34, 8), (70, 8), (72, 78), (112, 88), (118, 104), (112, 116), (30, 116), (28, 60)], leather)
    c.rect(28, 110, 118, 120, solid((34, 26, 20)))
    c.rect(32, 8, 72, 18, solid((110, 86, 60)))
    for y in (36, 50, 64):
        c.segment(40, y, 64, y + 4, 2, solid((30, 22, 16)))
    return c


def paint_compass():
    c = Canvas(SIZE, SIZE)
    c.ellipse(64, 64, 54, 54, shaded(BRASS, (64, 64), 54))
    c.ellipse(64, 64, 44, 44, solid((232, 222, 194)))
    c.ring(64, 64, 30, 31, solid((120, 110, 90)))
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.segment(64 + 36 * math.cos(r), 64 + 36 * math.sin(r), 64 + 42 * math.cos(r), 64 + 42 * math.sin(r),
                  2, solid((90, 80, 60)))
    c.polygon([(64, 24), (70, 64), (58, 64)], solid((190, 44, 34)))
    c.polygon([(64, 104), (70, 64), (58, 64)], solid((44, 44, 54)))
    c.ellipse(64, 64, 4, 4, solid(BRASS))
    return c


def paint_hook(colour=IRON, seed=52, gaff=False):
    c = Canvas(SIZE, SIZE)
    metal = grain(colour, mix(colour, (30, 30, 36), 0.5), seed=seed, scale=4.0)
    c.ring(70, 14, 6, 11, metal)
    c.segment(70, 24, 70, 84, 9, metal)
    c.arc(50, 84, 20, 0, 180, 9, metal)
    c.polygon([(26, 86), (36, 64), (38, 88)], metal)
    if gaff:
        c.segment(70, 0, 70, 24, 12, grain((150, 110, 70), (100, 70, 40), seed=seed + 1))
    return c


def paint_starfish():
    c = Canvas(SIZE, SIZE)

    def inside(x, y):
        dx, dy = x - 64, y - 66
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        reach = 18 + 40 * max(0.0, math.cos(2.5 * (a + math.pi / 2))) ** 3
        return r <= reach
    orange = shaded((224, 118, 60), (64, 66), 56, shine=0.2)
    c.fill(inside, orange)
    for a in range(5):
        r = math.radians(a * 72 - 90)
        for k in range(4, 40, 7):
            c.ellipse(64 + k * math.cos(r), 66 + k * math.sin(r), 2, 2, solid((250, 190, 130)))
    return c


# Three torn parts of one chart: each keeps a part of the coast and grid.
CHART_PARTS = {
    "a": [(10, 14), (118, 8), (112, 60), (96, 74), (104, 96), (70, 118), (16, 112), (24, 70)],
    "b": [(14, 20), (104, 10), (118, 50), (100, 116), (40, 108), (50, 84), (20, 72)],
    "c": [(20, 10), (96, 24), (118, 80), (88, 118), (10, 104), (28, 64)],
}


def paint_chart(part):
    c = Canvas(SIZE, SIZE)
    outline = CHART_PARTS[part]
    c.polygon(outline, grain(PARCHMENT, (196, 170, 118), seed=53, scale=7.0))
    seed = ord(part)

    def coast(x, y):
        return abs(y - (62 + 18 * math.sin(x * 0.06 + seed) + 6 * math.sin(x * 0.17))) < 1.6
    c.fill(lambda x, y: coast(x, y) and _inside(outline, x, y), solid((70, 84, 140)))
    c.fill(lambda x, y: ((x % 28 < 1) or (y % 28 < 1)) and _inside(outline, x, y), solid((150, 120, 90), 150))
    c.fill(lambda x, y: y > 62 + 18 * math.sin(x * 0.06 + seed) + 6 * math.sin(x * 0.17) + 2
           and _inside(outline, x, y), solid((120, 150, 180), 60))
    return c


def _inside(points, x, y):
    return inside_polygon(points, x, y)


# --- clutter --------------------------------------------------------------------------------
def paint_float():
    c = Canvas(SIZE, SIZE)
    c.ellipse(64, 68, 52, 52, shaded((200, 70, 50), (64, 68), 52))

    def band(x, y):
        return (y // 18) % 2 == 0
    c.fill(lambda x, y: band(x, y) and (x - 64) ** 2 + (y - 68) ** 2 <= 52 * 52,
           shaded((232, 222, 196), (64, 68), 52))
    c.ring(64, 10, 5, 9, solid(ROPE_DARK))
    return c


def paint_coil(dark=False):
    c = Canvas(SIZE, SIZE)
    rope = grain(ROPE_DARK if dark else ROPE, (90, 68, 40), seed=54, scale=3.0)
    c.ellipse(64, 74, 58, 44, solid((0, 0, 0), 70))
    for r in range(52, 12, -9):
        c.ring(64, 68, r - 4, r + 3, rope)
        c.ring(64, 68, r + 2, r + 3, solid((70, 50, 30), 200))
    c.segment(100, 60, 124, 118, 7, rope)
    return c


def paint_crate():
    c = Canvas(SIZE, SIZE)
    wood = grain((150, 108, 62), (104, 74, 40), seed=55, scale=5.0, streak=(1.0, 0.2))
    c.rect(6, 14, 122, 124, wood)
    for y in (14, 50, 87):
        c.rect(6, y, 122, y + 3, solid((60, 40, 22)))
    c.rect(6, 14, 16, 124, solid((90, 62, 34)))
    c.rect(112, 14, 122, 124, solid((90, 62, 34)))
    c.segment(16, 118, 112, 20, 8, solid((110, 78, 42)))
    for x, y in ((11, 20), (117, 20), (11, 118), (117, 118)):
        c.ellipse(x, y, 2, 2, solid((40, 40, 44)))
    c.rect(40, 58, 88, 78, solid((40, 30, 20), 120))  # a stencilled mark
    return c


def paint_net(big=False):
    c = Canvas(SIZE, SIZE)
    cell = 10 if big else 12

    def inside(x, y):
        shape = ((x - 64) / 60) ** 2 + ((y - 66) / 56) ** 2 <= 1.0 if not big else \
            y >= 6 + 4 * math.sin(x / 12.0) and y <= 122 - 30 * abs(x - 64) / 64
        strand = (x + y + 0.3 * math.sin(y / 5.0) * cell) % cell < 2.0 or (x - y) % cell < 2.0
        return shape and strand
    c.fill(inside, grain(ROPE, ROPE_DARK, seed=56, scale=4.0))
    if big:
        for x in (8, 64, 120):
            c.ellipse(x, 8, 4, 4, shaded((210, 170, 90), (x, 8), 4))
    else:
        c.ellipse(30, 40, 9, 9, shaded((210, 170, 90), (30, 40), 9))
    return c


def paint_shell():
    c = Canvas(SIZE, SIZE)
    c.ellipse(64, 76, 46, 38, shaded((232, 204, 176), (64, 76), 46))
    for a in range(-60, 61, 20):
        r = math.radians(a - 90)
        c.segment(64, 108, 64 + 44 * math.cos(r), 76 + 36 * math.sin(r), 2, solid((190, 140, 110)))
    c.rect(52, 106, 76, 118, solid((200, 160, 130)))
    return c


def paint_lantern():
    c = Canvas(SIZE, SIZE)
    brass = shaded(BRASS, (56, 60), 50)
    c.ring(64, 12, 6, 10, solid((120, 90, 40)))
    c.polygon([(44, 20), (84, 20), (92, 34), (36, 34)], brass)
    c.rect(40, 34, 88, 100, solid((255, 214, 130), 200))
    c.ellipse(64, 72, 10, 16, solid((255, 240, 190)))
    for x in (40, 62, 84):
        c.rect(x, 34, x + 4, 100, brass)
    c.rect(34, 100, 94, 112, brass)
    return c


def paint_clock():
    c = Canvas(SIZE, SIZE)
    c.rect(14, 14, 114, 118, grain((120, 80, 46), (80, 52, 28), seed=57))
    c.ellipse(64, 60, 40, 40, shaded((180, 150, 80), (64, 60), 40))
    c.ellipse(64, 60, 32, 32, solid((226, 214, 180)))
    c.segment(64, 60, 64, 36, 3, solid((40, 30, 20)))
    c.segment(64, 60, 82, 64, 3, solid((40, 30, 20)))
    c.rect(40, 104, 88, 112, solid((70, 48, 26)))
    return c


def paint_sack():
    c = Canvas(SIZE, SIZE)
    cloth = grain((170, 150, 110), (120, 100, 70), seed=58, scale=3.0, streak=(1.0, 1.0))
    c.polygon([(40, 20), (88, 20), (80, 36), (114, 80), (108, 122), (20, 122), (14, 80), (48, 36)], cloth)
    c.segment(44, 34, 84, 34, 5, solid((100, 76, 44)))
    c.segment(30, 70, 60, 110, 2, solid((110, 90, 60)))
    return c


def paint_barrel():
    c = Canvas(SIZE, SIZE)
    c.ellipse(64, 66, 50, 58, grain((140, 96, 52), (90, 60, 30), seed=59, streak=(0.3, 1.0)))
    for y in (22, 110):
        c.rect(14, y - 3, 114, y + 3, solid((70, 70, 76)))
    c.fill(lambda x, y: ((x - 64) / 50) ** 2 + ((y - 66) / 58) ** 2 <= 1 and (x - 14) % 16 < 1.5,
           solid((70, 46, 24)))
    return c


def paint_oar():
    c = Canvas(SIZE, SIZE)
    wood = grain((176, 134, 84), (124, 90, 52), seed=60, streak=(0.2, 1.0))
    c.segment(64, 4, 64, 90, 8, wood)
    c.ellipse(64, 104, 14, 22, wood)
    return c


def paint_paper():
    c = Canvas(SIZE, SIZE)
    c.polygon([(16, 20), (110, 12), (116, 108), (22, 116)], grain((232, 220, 190), (200, 186, 150), seed=61))
    for y in range(34, 100, 10):
        c.segment(30, y, 98, y - 4, 2, solid((110, 100, 90), 160))
    return c


def paint_stove():
    c = Canvas(SIZE, SIZE)
    iron = grain((70, 70, 76), (40, 40, 46), seed=62, scale=5.0)
    c.rect(20, 24, 108, 112, iron)
    c.rect(14, 16, 114, 26, solid((90, 90, 96)))
    c.rect(52, 0, 76, 16, iron)
    c.rect(40, 50, 88, 90, solid((30, 20, 16)))
    c.rect(44, 54, 84, 86, solid((170, 70, 20)))
    for x in (24, 100):
        c.rect(x, 112, x + 6, 124, solid((40, 40, 46)))
    return c


def paint_sparkle():
    c = Canvas(64, 64)

    def star(x, y):
        dx, dy = abs(x - 32), abs(y - 32)
        return (255, 240, 190, 255 * max(0.0, 1.0 - min(dx, dy) / 3.0) * max(0.0, 1.0 - max(dx, dy) / 30.0))
    c.rect(0, 0, 64, 64, star)
    return c


PICTURES = {
    "back": paint_back,
    "anchor": paint_anchor,
    "bell": paint_bell,
    "boot": paint_boot,
    "compass": paint_compass,
    "hook": paint_hook,
    "starfish": paint_starfish,
    "chart_a": lambda: paint_chart("a"),
    "chart_b": lambda: paint_chart("b"),
    "chart_c": lambda: paint_chart("c"),
    "float": paint_float,
    "coil": paint_coil,
    "coil_dark": lambda: paint_coil(dark=True),
    "crate": paint_crate,
    "net": paint_net,
    "net_big": lambda: paint_net(big=True),
    "shell": paint_shell,
    "lantern": paint_lantern,
    "clock": paint_clock,
    "anchor_rusty": lambda: paint_anchor(colour=(110, 90, 76), rust=0.6, seed=63),
    "gaff": lambda: paint_hook(colour=(120, 110, 100), seed=64, gaff=True),
    "sack": paint_sack,
    "barrel": paint_barrel,
    "oar": paint_oar,
    "paper": paint_paper,
    "stove": paint_stove,
    "sparkle": paint_sparkle,
}


# --- the scene ------------------------------------------------------------------------------
# name, picture, half width, half height, x, z, turn (degrees; + turns the top to the right).
# The objects are drawn in this order, the order of Back_3_Hog.xml.
CLUTTER = [
    ("S_HKClutter_01", "float", 26, 26, -250, 178, 0),
    ("S_HKClutter_02", "coil", 50, 50, -20, -190, 0),
    ("S_HKClutter_03", "crate", 58, 58, -410, -150, 0),
    ("S_HKClutter_04", "net_big", 80, 80, 150, 236, 0),
    ("S_HKClutter_05", "shell", 18, 18, 266, -246, -20),
    ("S_HKClutter_06", "float", 22, 22, 472, 54, 0),
    ("S_HKClutter_07", "coil_dark", 50, 50, 360, -190, 0),
    ("S_HKClutter_08", "crate", 50, 50, -220, -196, 4),
    ("S_HKClutter_09", "lantern", 30, 30, 246, 62, 0),
    ("S_HKClutter_10", "clock", 24, 24, -410, 176, 0),
    ("S_HKClutter_11", "anchor_rusty", 30, 30, 300, -120, 160),
    ("S_HKClutter_12", "gaff", 30, 30, -40, 250, -40),
]
SPARKLE = ("hog_effect", "sparkle", 40, 40, 0, 300, 0)
# list number, picture, half size, x, z, turn
PIECES = [
    (1, "anchor", 40, -300, 214, 12),
    (2, "bell", 26, 334, 56, -6),
    (3, "boot", 34, -118, -204, -18),
    (4, "compass", 24, -160, 176, 0),
    (5, "hook", 30, 100, 150, 20),
    (6, "starfish", 30, 214, -214, 18),
    (7, "chart_a", 34, -458, 24, -12),
    (8, "chart_b", 30, 432, 280, 30),
    (9, "chart_c", 28, 34, -118, -25),
]
FRONT = [
    ("S_HKFront_01", "net", 42, 42, -352, 178, 0),
    ("S_HKFront_02", "net", 36, 36, 184, -184, 10),
    ("S_HKFront_03", "net", 34, 34, 400, 318, -15),
]
# The iron stove on the floor and its fire (Back_3_Hog_anim.xml).
STOVE = [
    ("S_HKPechka", "stove", 40, 40, -310, -148, 0),
    ("S_HKPechka_ogon", None, 14, 16, -310, -150, 0),
]
# More of the foreground, drawn last.
FRONT_MORE = [
    ("S_HKFront_04", "sack", 42, 42, -64, -232, -6),
    ("S_HKFront_05", "coil", 26, 26, -126, 150, 0),
    ("S_HKFront_06", "paper", 26, 26, -60, 40, 14),
    ("S_HKFront_07", "barrel", 42, 48, -470, -226, 0),
    ("S_HKFront_08", "oar", 26, 90, 84, -30, 8),
    ("S_HKFront_09", "crate", 46, 46, 466, -232, -4),
    ("S_HKFront_10", "shell", 16, 16, 160, -252, 30),
    ("S_HKFront_11", "float", 20, 20, -498, 78, 0),
    ("S_HKFront_12", "net", 30, 30, -440, -10, 20),
    ("S_HKFront_13", "lantern", 26, 26, -210, 40, 0),
    ("S_HKFront_14", "coil_dark", 30, 30, 290, -250, 0),
    ("S_HKFront_15", "net", 28, 28, 350, 40, -10),
    ("S_HKFront_16", "gaff", 26, 26, 200, 120, 30),
    ("S_HKFront_17", "float", 18, 18, 60, 120, 0),
    ("S_HKFront_18", "paper", 22, 22, 480, 230, -20),
    ("S_HKFront_19", "crate", 40, 40, -180, -250, 6),
    ("S_HKFront_20", "net", 30, 30, 60, -150, 0),
]


def texture_name(picture):
    return "AMBR_HL_%s.png" % picture


def scene_objects():
    """Every drawn object in order: (name, texture, hw, hh, x, z, turn)."""
    out = [("S_HKFon", "AMBR_HL_back.png", 512, 384, 0, 0, 0)]
    out += [(n, texture_name(p), hw, hh, x, z, t) for n, p, hw, hh, x, z, t in CLUTTER]
    n, p, hw, hh, x, z, t = SPARKLE
    out.append((n, texture_name(p), hw, hh, x, z, t))
    out += [("HK_NetLoft_%02d" % num, texture_name(p), h, h, x, z, t) for num, p, h, x, z, t in PIECES]
    out += [(n, texture_name(p), hw, hh, x, z, t) for n, p, hw, hh, x, z, t in FRONT]
    out += [(n, texture_name(p) if p else "AMBR_B1_glow.png", hw, hh, x, z, t) for n, p, hw, hh, x, z, t in STOVE]
    out += [(n, texture_name(p), hw, hh, x, z, t) for n, p, hw, hh, x, z, t in FRONT_MORE]
    return out


def opaque_box(canvas):
    """The picture's opaque part as a box in -1..1 units (x right, z up)."""
    xs, ys = [], []
    for y in range(canvas.height):
        for x in range(canvas.width):
            if canvas.alpha(x, y) >= 128:
                xs.append(x)
                ys.append(y)
    w, h = canvas.width, canvas.height
    return (min(xs) / w * 2 - 1, 1 - (max(ys) + 1) / h * 2, (max(xs) + 1) / w * 2 - 1, 1 - min(ys) / h * 2)


def _to_world(lx, lz, x, z, turn):
    r = math.radians(turn)
    return x + lx * math.cos(r) + lz * math.sin(r), z - lx * math.sin(r) + lz * math.cos(r)


def _to_local(wx, wz, x, z, turn):
    r = math.radians(turn)
    dx, dz = wx - x, wz - z
    return dx * math.cos(r) - dz * math.sin(r), dx * math.sin(r) + dz * math.cos(r)


def check_visibility(objects, pictures):
    """Each piece's share of opaque picture that lies outside the scene, under
    the panel or under what is drawn after it; stops when over a third."""
    problems = []
    for index, (name, texture, hw, hh, x, z, turn) in enumerate(objects):
        if not name.startswith("HK_"):
            continue
        canvas = pictures[texture]
        seen = hidden = 0
        for ty in range(0, canvas.height, 2):
            for tx in range(0, canvas.width, 2):
                if canvas.alpha(tx, ty) < 128:
                    continue
                lx = -hw + (tx + 0.5) / canvas.width * 2 * hw
                lz = hh - (ty + 0.5) / canvas.height * 2 * hh
                wx, wz = _to_world(lx, lz, x, z, turn)
                seen += 1
                if not (-512 < wx < 512 and PANEL_TOP_Z < wz < 384):
                    hidden += 1
                    continue
                for name2, texture2, hw2, hh2, x2, z2, turn2 in objects[index + 1:]:
                    if texture2 not in pictures or name2 == "hog_effect":
                        continue
                    ux, uz = _to_local(wx, wz, x2, z2, turn2)
                    if abs(ux) >= hw2 or abs(uz) >= hh2:
                        continue
                    c2 = pictures[texture2]
                    px = min(c2.width - 1, int((ux + hw2) / (2 * hw2) * c2.width))
                    py = min(c2.height - 1, int((hh2 - uz) / (2 * hh2) * c2.height))
                    if c2.alpha(px, py) >= 128:
                        hidden += 1
                        break
        share = hidden / max(1, seen)
        print("%s: %2d%% covered" % (name, round(share * 100)))
        if share > 1 / 3:
            problems.append("%s is %d%% hidden" % (name, round(share * 100)))
    if problems:
        sys.exit("make_loft.py: " + "; ".join(problems))


def write_loft(out):
    textures = os.path.join(out, "Data", "Textures")
    level = os.path.join(out, "Data", "Level")
    os.makedirs(textures, exist_ok=True)
    os.makedirs(level, exist_ok=True)
    pictures = {}
    for picture, paint in PICTURES.items():
        canvas = paint()
        pictures[texture_name(picture)] = canvas
        write_png(os.path.join(textures, texture_name(picture)), canvas.width, canvas.height, canvas.pixel)
    objects = scene_objects()
    check_visibility(objects, pictures)

    b = Builder()
    for depth, (name, texture, hw, hh, x, z, turn) in enumerate(objects):
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=textured_material(b, texture))],
                translation=(x, 1 + depth * 0.1 if depth else 0, z), rotation_y=turn or None)
    loft_effect_models(b, out)
    b.save_binary(os.path.join(level, "Back_3_Hog.qrnm"))

    # Hit meshes: the backdrop's catches misses; a piece's is the turned box
    # of its picture's opaque part, above the backdrop's.
    t = Builder()
    t.model("TS_HKFon", [t.quad(-512, -384, 512, 384)])
    for num, picture, half, x, z, turn in PIECES:
        x0, z0, x1, z1 = opaque_box(pictures[texture_name(picture)])
        t.model("THK_NetLoft_%02d" % num, [t.quad(x0 * half, z0 * half, x1 * half, z1 * half)],
                translation=(x, 5, z), rotation_y=turn or None)
    t.save_binary(os.path.join(level, "Back_3_Hog.qrnt"))


def preview(objects, pictures, path):
    """The scene as the generator sees it (1024 x 768, for a quick look)."""
    screen = Canvas(1024, 768, (0, 0, 0, 255))
    for name, texture, hw, hh, x, z, turn in objects:
        canvas = pictures.get(texture)
        if canvas is None:
            continue
        reach = math.hypot(hw, hh)
        for sy in range(max(0, int(384 - z - reach)), min(768, int(384 - z + reach) + 1)):
            for sx in range(max(0, int(x + 512 - reach)), min(1024, int(x + 512 + reach) + 1)):
                ux, uz = _to_local(sx - 512 + 0.5, 384 - sy - 0.5, x, z, turn)
                if abs(ux) >= hw or abs(uz) >= hh:
                    continue
                px = min(canvas.width - 1, int((ux + hw) / (2 * hw) * canvas.width))
                py = min(canvas.height - 1, int((hh - uz) / (2 * hh) * canvas.height))
                screen._over(sx, sy, canvas.pixel(px, py), 1.0)
    write_png(path, 1024, 768, screen.pixel)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) > 2 and argv[1] == "preview":
        pictures = {texture_name(p): paint() for p, paint in PICTURES.items()}
        objects = scene_objects()
        check_visibility(objects, pictures)
        preview(objects, pictures, argv[2])
        return 0
    write_loft(argv[1] if len(argv) > 1 else os.path.join(root, "Demo"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
