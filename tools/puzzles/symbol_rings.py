"""The symbol rings ("Data/Level/Back_54_MG15.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The symbol rings ("Data/Level/Back_54_MG15.xml"), behind a loft door ----------
# Six symbols on six points P1..P6; four rings of three points, each drawn
# as the circle through its points in its colour, with its button in the
# middle of its three points. The script (CLevel_54_MG15) places the
# symbols and draws the buttons and symbols over the plate "S_Back_54_MG15";
# their records lie under it. Each point shows faintly the symbol that
# belongs there (symbols 5 and 6 are twin stars: either star on either
# star point). Button 3 is the item "B54Knopka", found on the loft floor:
# its empty socket on the plate takes it (the push task), which starts the
# puzzle.
SYMBOL_POINTS = [(-0.59, -156.26), (297.40, -153.43), (154.34, 29.21), (1.66, 223.16), (-150.44, 30.90),
                 (-293.50, -152.86)]
RINGS = [  # button, its three points (1-based), colour
    (2, (6, 5, 1), (90, 170, 230, 255)),
    (1, (5, 4, 3), (230, 200, 80, 255)),
    (3, (5, 3, 1), (220, 90, 80, 255)),
    (4, (1, 3, 2), (110, 200, 120, 255)),
]
SYMBOL_START = [6, 4, 5, 3, 1, 2]  # the point each symbol 1..6 starts on
SYMBOL_TARGET = [4, 1, 6, 2, 3, 5]  # the point it belongs on (5 and 6 may swap)
SYMBOL_SHAPES = ["sun", "moon", "triangle", "diamond", "star", "star"]
SYMBOL_COLOURS = [(250, 200, 70), (200, 210, 240), (120, 220, 140), (120, 170, 250), (240, 120, 200),
                  (240, 120, 200)]
# Glow n (S_Svechenie_0n): the point it lights when its symbol stands there.
GLOW_POINTS = {1: 5, 2: 3, 3: 2, 4: 4, 5: 1, 6: 6, 7: 5, 8: 3}
SYMBOL_HALF = 34
BUTTON_HALF = 30
ITEM = "B54Knopka"
ITEM_IN_LOFT = (-250, -255)  # where the button lies on the loft floor


def _point(n):
    return SYMBOL_POINTS[n - 1]


def button_place(button):
    """The middle of the three points of the ring `button` turns."""
    for b, points, _ in RINGS:
        if b == button:
            return (sum(_point(p)[0] for p in points) / 3, sum(_point(p)[1] for p in points) / 3)
    raise KeyError(button)


def _circle_through(a, b, c):
    ax, az = a
    bx, bz = b
    cx, cz = c
    d = 2 * (ax * (bz - cz) + bx * (cz - az) + cx * (az - bz))
    ux = ((ax * ax + az * az) * (bz - cz) + (bx * bx + bz * bz) * (cz - az) + (cx * cx + cz * cz) * (az - bz)) / d
    uz = ((ax * ax + az * az) * (cx - bx) + (bx * bx + bz * bz) * (ax - cx) + (cx * cx + cz * cz) * (bx - ax)) / d
    return ux, uz, math.hypot(ax - ux, az - uz)


def _shape_on(shape, dx, dz, r):
    """Whether (dx, dz), in units of the symbol's radius `r`, lies on `shape`."""
    x, z = dx / r, dz / r
    d = math.hypot(x, z)
    if shape == "sun":
        if d < 0.45:
            return True
        a = math.atan2(z, x)
        return d < 0.85 and abs(((a / (math.pi / 4)) % 1.0) - 0.5) > 0.38
    if shape == "moon":
        return d < 0.8 and math.hypot(x - 0.35, z - 0.2) > 0.6
    if shape == "triangle":
        return z > -0.55 and z < 0.8 and abs(x) < (0.8 - z) * 0.6
    if shape == "diamond":
        return abs(x) + abs(z) < 0.8
    # a five-pointed star
    a = math.atan2(z, x) - math.pi / 2
    edge = 0.38 + 0.45 * abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
    return d < edge


def rings_back(x, y, w=512, h=384):
    """The plate: the four rings, the six points with their faint symbols,
    the buttons' sockets."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    colour = blend((40, 36, 44, 255), (66, 60, 70, 255), smooth_value(x, y, 24, 311))
    for _, points, ring_colour in RINGS:
        ux, uz, radius = _circle_through(*[_point(p) for p in points])
        if abs(math.hypot(wx - ux, wz - uz) - radius) < 5:
            colour = blend(colour, ring_colour, 0.75)
    for button, _, ring_colour in RINGS:
        bx, bz = button_place(button)
        d = math.hypot(wx - bx, wz - bz)
        if d < BUTTON_HALF + 6:
            colour = (24, 20, 26, 255) if d < BUTTON_HALF + 2 else blend(ring_colour, (30, 26, 30, 255), 0.3)
    for n, (px, pz) in enumerate(SYMBOL_POINTS, 1):
        d = math.hypot(wx - px, wz - pz)
        if d < SYMBOL_HALF + 8:
            colour = blend((28, 24, 30, 255), (50, 46, 54, 255), d / (SYMBOL_HALF + 8))
            if d > SYMBOL_HALF + 4:
                colour = (150, 130, 100, 255)
        # the sign of the symbol that belongs here, beside the point (a
        # symbol always covers the point itself)
        mx, mz = _sign_place(n)
        d = math.hypot(wx - mx, wz - mz)
        if d < SIGN_HALF + 3:
            colour = (150, 130, 100, 255) if d > SIGN_HALF else (28, 24, 30, 255)
            symbol = SYMBOL_TARGET.index(n)
            if _shape_on(SYMBOL_SHAPES[symbol], wx - mx, wz - mz, SIGN_HALF - 2):
                colour = blend(colour, SYMBOL_COLOURS[symbol] + (255,), 0.6)
    return colour


SIGN_HALF = 15


def _sign_place(n):
    """Where point n's sign is drawn: out from the middle of the points."""
    px, pz = _point(n)
    mx = sum(p[0] for p in SYMBOL_POINTS) / 6
    mz = sum(p[1] for p in SYMBOL_POINTS) / 6
    d = math.hypot(px - mx, pz - mz)
    return px + (px - mx) / d * (SYMBOL_HALF + SIGN_HALF + 12), pz + (pz - mz) / d * (SYMBOL_HALF + SIGN_HALF + 12)


def symbol_picture(n):
    shape, colour = SYMBOL_SHAPES[n], SYMBOL_COLOURS[n]

    def pixel(x, y, w=64, h=64):
        dx, dz = x + 0.5 - 32, 32 - y - 0.5
        d = math.hypot(dx, dz)
        if d > 31:
            return CLEAR
        if _shape_on(shape, dx, dz, 26):
            return blend(colour + (255,), (255, 255, 255, 255), max(0.0, (dz - dx) / 80))
        return blend((70, 62, 74, 255), (36, 32, 40, 255), d / 31) if d < 29 else (170, 150, 110, 255)
    return pixel


def glow_picture(x, y, w=64, h=64):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
    return (255, 240, 170, int(255 * max(0.0, 1 - abs(d - 0.8) / 0.2)))


def button_picture(colour, look):
    """A round button in its ring's colour: "def" raised, "push" pressed,
    "sel" the bright rim of the hover."""
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 31:
            return CLEAR
        if look == "sel":
            return (255, 250, 220, 220) if d > 26 else CLEAR
        light = max(0.0, (64 - x - y) / 64)
        if look == "push":
            return blend(colour, (20, 16, 20, 255), 0.45 - 0.2 * light)
        if d > 27:
            return blend(colour, (40, 30, 30, 255), 0.5)
        return blend(colour, (255, 255, 240, 255), 0.35 * light)
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B54MG15_back.png"), 512, 384, rings_back)
    records, models, meshes = [], [], []
    for n in range(6):
        picture = "AMBR_B54MG15_symbol_%d.png" % (n + 1)
        write_png(os.path.join(textures, picture), 64, 64, symbol_picture(n))
        x, z = _point(SYMBOL_START[n])
        records.append(("S_Simvol%d" % (n + 1), "", "symbol %d, placed and drawn by the script" % (n + 1)))
        models.append(("S_Simvol%d" % (n + 1), picture, SYMBOL_HALF, SYMBOL_HALF, x, 2, z, 0))
    write_png(os.path.join(textures, "AMBR_B54MG15_glow.png"), 64, 64, glow_picture)
    for n in range(1, 9):
        x, z = _point(GLOW_POINTS[n])
        records.append(("S_Svechenie_%02d" % n, "", "a glow on point %d, lit by its symbol" % GLOW_POINTS[n]))
        models.append(("S_Svechenie_%02d" % n, "AMBR_B54MG15_glow.png", SYMBOL_HALF + 10, SYMBOL_HALF + 10, x, 1, z, 0))
    for button, _, colour in sorted(RINGS):
        x, z = button_place(button)
        for look in ("push", "def", "sel"):
            picture = "AMBR_B54MG15_button_%d_%s.png" % (button, look)
            write_png(os.path.join(textures, picture), 64, 64, button_picture(colour, look))
            name = "S_Knopka%s_%02d" % (look.capitalize(), button)
            records.append((name, "", "button %d, %s, drawn by the script" % (button, look)))
            models.append((name, picture, BUTTON_HALF + 2, BUTTON_HALF + 2, x, 3, z, 0))
        if button == 3:
            # The socket takes the item: first of the equal heights, it is
            # picked before the button's own hit mesh.
            push = len(records)
            records.append(("", "TP_" + ITEM, "button 3's socket: the push task %s puts it in" % ITEM))
            meshes.append(("TP_" + ITEM, BUTTON_HALF + 6, BUTTON_HALF + 6, x, z, 0))
        records.append(("", "T_Knopka%d" % button, "button %d, where it is pressed" % button))
        meshes.append(("T_Knopka%d" % button, BUTTON_HALF, BUTTON_HALF, x, z, 0))
    records.append(("S_Back_54_MG15", "", "the plate, over the script's own records"))
    models.append(("S_Back_54_MG15", "AMBR_B54MG15_back.png", 512, 384, 0, 4, 0, 0))
    info = way_back(place, 6, records, models, meshes)
    info += push_entry(ITEM, push)
    write_puzzle_scene(out, "Level", place.scene, "the symbol rings, behind a door in the loft",
                       "tools/puzzles/symbol_rings.py", records, models, meshes, info)
    write_item(out, "AMBR_P_b54_button.qrnm", "P_B54Knopka", "AMBR_B54MG15_button_3_def.png")


# Button 3 lying on the loft floor, to find.
ROOM_OBJECTS = [room_object(ITEM, "AMBR_B54MG15_button_3_def.png", (18, 18), ITEM_IN_LOFT, hit_half=(22, 22))]


EPISODE = episode(text="t_symbol_rings", complete="a_b54_mg15_complete", note="done when every symbol stands on its own point",
                  **pushed_item_episode(ITEM, "t_symbol_rings", "a_b54_mg15_start_mg", "button 3"))
