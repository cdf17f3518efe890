#!/usr/bin/env python3
"""Writes the bonus chapter's scenes: the Sunken Pier at night in the rain
and the wrecked locker on it, with the lantern inside.

    python3 tools/make_pier.py [DEMODIR]

writes (default Demo):
  - "Data/Level/Back_12.qrnm" and ".qrnt": the pier, layered back to front:
    a clouded night sky, the far lighthouse with its beam (lit since the end
    of the story), the dark sea, the pilings and drowned planks where the
    pier's end has sunk, the pier's boards breaking off into the water,
    clutter on them (a barrel, a lobster trap, a rope coil, puddles), a buoy
    in the water, the wrecked locker (region, hit mesh "TR_B12Shkaf"), the
    mist on the water, a mooring post in front, and the anchor of the rain
    "S_B12Dozhd" (its effect: the RAIN entry of Back_12_anim.xml);
    "TS_B12Fon" catches misses;
  - "Data/Regions/Back_12_reg_1.qrnm" and ".qrnt": the locker close up, its
    wet shelves with bottles, a tin, a rope, shells and a brass cup, the
    lantern ("R121Fonar", hit mesh "TF_R121Fonar") on the lower shelf, a
    fallen board lying across its foot, and the drip from the broken upper
    shelf: "S_R121Kaplya" and its frames "S_R121Kaplya01".."04" (a bead
    swelling, then falling; its effect: the ANIM_MODEL_LOOP entry of
    Back_12_reg_1_anim.xml), after the scene's other models;
  - their pictures in "Data/Textures" ("AMBR_B12_*.png", "AMBR_R121_*.png").

The lantern's item picture is the lantern's (tools/make_models.py items).
Coordinates are those of tools/make_models.py: x right, y the depth (drawing
order and picking), z up the screen, the 1024 x 768 picture centred.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import (CLEAR, blend, inside_ellipse, layered_scene, pixel_noise, smooth_value,  # noqa: E402
                       textured_material, write_png)
from make_scene_effects import pier_effect_models  # noqa: E402


def _clouds(x, y, seed):
    return 0.55 * smooth_value(x, y, 24, seed) + 0.3 * smooth_value(x, y, 9, seed + 1) + 0.15 * smooth_value(x, y, 4, seed + 2)


NIGHT_TOP = (6, 8, 20, 255)
NIGHT_LOW = (26, 34, 58, 255)
WET_WOOD = (44, 40, 38, 255)
WET_WOOD_LIT = (86, 78, 68, 255)
LOCKER_PAINT = (46, 84, 74, 255)
BRASS = (196, 160, 70, 255)
BRASS_DARK = (120, 92, 40, 255)


# --- the pier -------------------------------------------------------------------------
def pier_sky(x, y, w=128, h=128):
    base = blend(NIGHT_TOP, NIGHT_LOW, (y / h) ** 1.4)
    c = _clouds(x, y, 40)
    # Heavy rain clouds, a little lighter where the hidden moon is.
    moon = max(0.0, 1.0 - math.hypot((x - 96) / 40, (y - 30) / 26))
    cloud = blend((34, 40, 60, 255), (70, 76, 98, 255), moon)
    return blend(base, cloud, max(0.0, c - 0.35) * 1.6)


def pier_sea(x, y, w=256, h=128):
    depth = y / h
    base = blend((30, 44, 66, 255), (8, 14, 24, 255), depth ** 0.7)
    swell = 0.5 + 0.5 * math.sin(x * 0.05 + y * (0.5 + 0.6 * depth) + 6 * smooth_value(x, y, 20, 41))
    crest = max(0.0, swell - 0.82) * 2.5 * (1.0 - depth * 0.6) * smooth_value(x, y, 30, 59)
    colour = blend(base, (70, 90, 118, 255), crest)
    # A few rain rings on the water, scattered (the rain's particles add
    # the moving ones).
    gx, gy = x // 32, y // 20
    if pixel_noise(gx, gy, 42) > 0.85:
        cx = gx * 32 + 6 + 20 * pixel_noise(gx, gy, 57)
        cy = gy * 20 + 5 + 10 * pixel_noise(gx, gy, 58)
        ring = inside_ellipse(x, y, cx, cy, 6, 2.2) and not inside_ellipse(x, y, cx, cy, 4.5, 1.3)
        if ring:
            colour = blend(colour, (110, 128, 150, 255), 0.12 * (1.0 - depth * 0.5))
    return colour


# The deck is drawn in perspective: it runs out from the bottom of the
# picture toward a point on the water far off (texture column DECK_FAR_U at
# the top row), its boards across it, getting thinner with the distance.
DECK_W, DECK_H = 256, 192
DECK_FAR_U, DECK_FAR_HALF = 170, 20
DECK_NEAR_LEFT, DECK_NEAR_RIGHT = 10, 250
DECK_BREAK_V = 84


def deck_edges(v):
    """The deck's left and right texture columns at row v."""
    t = v / DECK_H
    left = DECK_FAR_U - DECK_FAR_HALF + (DECK_NEAR_LEFT - DECK_FAR_U + DECK_FAR_HALF) * t
    right = DECK_FAR_U + DECK_FAR_HALF + (DECK_NEAR_RIGHT - DECK_FAR_U - DECK_FAR_HALF) * t
    return left, right


def pier_boards(x, y, w=DECK_W, h=DECK_H):
    """The pier's deck, boards across it, its far end broken off at a
    different row for each stretch and sunk (the pilings carry on beyond)."""
    left, right = deck_edges(y)
    if x < left or x > right:
        return CLEAR
    across = (x - left) / max(right - left, 1.0)
    # The break: jagged, each tenth of the width ending at its own row.
    if y < DECK_BREAK_V + 26 * pixel_noise(int(across * 10), 0, 43):
        return CLEAR
    # Boards across the deck: equal steps in depth, thinner far off.
    depth = 4200.0 / (y + 40)
    board = int(depth)
    seam = depth - board
    edge = across < 0.035 or across > 0.965
    if edge:
        colour = blend((30, 26, 24, 255), (52, 46, 40, 255), pixel_noise(board, int(across * 2), 44))
    elif seam < 0.1 + 0.1 * (1 - y / h):
        colour = (10, 10, 14, 255)
    else:
        grain = 0.5 + 0.5 * math.sin(x * 0.4 + 5 * pixel_noise(board, x // 12, 45))
        colour = blend(WET_WOOD, WET_WOOD_LIT, grain * 0.45 + pixel_noise(x, y, 46) * 0.2 + 0.15 * pixel_noise(board, 0, 47))
        if board % 7 == 3 and pixel_noise(board, x // 40, 48) > 0.6:
            colour = blend(colour, (20, 18, 18, 255), 0.5)  # a rotten board
        # Wet sheen: the far beam's light lies along the middle of the deck.
        colour = blend(colour, (130, 136, 150, 255), max(0.0, 1.0 - abs(across - 0.55) / 0.2) * 0.18)
    # Far off the deck fades into the rain and the dark.
    return blend(colour, (24, 32, 46, 255), max(0.0, 1.0 - (y - DECK_BREAK_V) / 70) * 0.7)


def pier_sunk(x, y, w=128, h=48):
    """Drowned boards seen through the water: dim, bluish, half clear."""
    if 4 <= y < h - 4 and (x // 16) % 3 != 2 and pixel_noise(x // 16, 1, 47) > 0.2:
        if x % 16 < 2:
            return CLEAR
        return (34, 44, 54, int(70 + 30 * pixel_noise(x // 3, y, 48)))
    return CLEAR


def pier_post(x, y, w=32, h=128):
    """A piling: dark round wood, barnacles near the water, the foot fading
    into it."""
    half = 11 + 2 * math.sin(y * 0.05)
    if abs(x - 16) > half or y < 4:
        return CLEAR
    shade = abs(x - 16) / half
    colour = blend((84, 74, 64, 255), (28, 24, 22, 255), shade ** 1.5)
    if y < 8:
        colour = (110, 100, 88, 255)
    if 84 < y < 104 and pixel_noise(x // 2, y // 2, 49) > 0.8:
        colour = blend(colour, (150, 150, 140, 255), 0.6)  # barnacles
    alpha = 255 if y < 100 else int(255 * max(0.0, (h - y) / 28))
    return colour[:3] + (alpha,)


def pier_lighthouse(x, y, w=64, h=128):
    """The lighthouse on its headland far off: a dark tower, its lamp lit."""
    if y >= 96:
        if abs(x - 32) < 32 - (y - 96) * -0.1 and y < 96 + 22 - abs(x - 32) * 0.2:
            return (12, 14, 20, 255)
        return CLEAR
    if inside_ellipse(x, y, 32, 14, 7, 6):
        return (255, 236, 160, 255)
    if inside_ellipse(x, y, 32, 14, 12, 10):
        return (255, 210, 110, int(255 * 0.6))
    if 24 <= y < 96 and abs(x - 32) <= 5 + (y - 24) * 0.08:
        return (18, 20, 28, 255) if (y // 12) % 2 else (30, 28, 34, 255)
    if 6 <= y < 10 and abs(x - 32) <= 8:
        return (18, 20, 28, 255)
    return CLEAR


def pier_beam(x, y, w=256, h=64):
    """The lamp's beam sweeping out to sea: a cone from the left edge."""
    t = x / w
    spread = 3 + t * 28
    d = abs(y - 32) / spread
    if d > 1:
        return CLEAR
    a = (1 - d) ** 1.5 * (1 - t) ** 0.8 * 0.45
    return (255, 230, 160, int(255 * a))


def pier_locker(x, y, w=128, h=160):
    """The wrecked locker standing on the pier: peeling green paint over
    wet wood, its door hanging open on one hinge, weed at its foot."""
    if 10 <= x < 96 and 8 <= y < 156:
        if 20 <= x < 86 and 20 <= y < 146:
            inside = blend((10, 12, 14, 255), (30, 30, 30, 255), smooth_value(x, y, 8, 50))
            if 80 <= y < 84 or 122 <= y < 126:
                return (60, 52, 42, 255)  # shelves
            if 88 <= y < 120 and inside_ellipse(x, y, 52, 110, 12, 14):
                return (90, 70, 36, 255)  # the lantern's dim shape inside
            return inside
        peel = pixel_noise(x // 3, y // 3, 51)
        colour = blend(LOCKER_PAINT, (70, 60, 48, 255), 1.0 if peel > 0.7 else peel * 0.3)
        if y > 138 and pixel_noise(x, y // 2, 52) > 0.55:
            return (40, 74, 36, 255)  # weed
        return colour
    # The door, swung out to the right, in perspective.
    if 96 <= x < 124:
        t = (x - 96) / 28
        if 14 + t * 10 <= y < 150 - t * 10:
            return blend((40, 72, 64, 255), (26, 46, 42, 255), t + pixel_noise(x // 3, y // 4, 53) * 0.2)
    return CLEAR


def pier_barrel(x, y, w=64, h=64):
    """A stove-in barrel on its side."""
    if inside_ellipse(x, y, 32, 34, 28, 20):
        if inside_ellipse(x, y, 50, 30, 10, 9):
            return (10, 10, 12, 255)  # the broken-in hole
        if abs(x - 14) < 2 or abs(x - 46) < 2:
            return (70, 70, 74, 255)  # hoops
        return blend((84, 60, 38, 255), (48, 34, 22, 255), abs(y - 34) / 20)
    return CLEAR


def pier_trap(x, y, w=64, h=48):
    """A lobster trap: a slatted half-round cage."""
    if 6 <= x < 58 and 10 <= y < 44 and inside_ellipse(x, y, 32, 44, 26, 34):
        if x % 8 < 2 or y % 9 < 2 or y > 40:
            return (110, 94, 70, 255)
        return CLEAR
    return CLEAR


def pier_rope(x, y, w=64, h=48):
    d = math.hypot((x - 32) / 1.3, y - 24)
    if 5 < d < 20 and int(d * 1.5) % 3 != 0:
        return blend((120, 104, 76, 255), (80, 68, 50, 255), pixel_noise(x, y, 54))
    return CLEAR


def pier_puddle(x, y, w=64, h=24):
    if inside_ellipse(x, y, 32, 12, 30, 10):
        ring = inside_ellipse(x, y, 24, 12, 8, 3) and not inside_ellipse(x, y, 24, 12, 6, 2)
        if ring:
            return (140, 150, 170, 200)
        return (30, 40, 58, int(170 + 40 * pixel_noise(x, y, 55)))
    return CLEAR


def pier_buoy(x, y, w=64, h=80):
    """A red and white buoy with a weak light on top, rocking in the water."""
    if inside_ellipse(x, y, 32, 10, 5, 5):
        return (255, 120, 90, 255)
    if 28 <= x < 36 and 14 <= y < 26:
        return (40, 40, 44, 255)
    if 26 <= y < 62 and abs(x - 32) <= 8 + (y - 26) * 0.45:
        band = ((y - 26) // 9) % 2
        colour = (170, 40, 34, 255) if band == 0 else (190, 190, 184, 255)
        return blend(colour, (20, 20, 26, 255), abs(x - 32) / 26)
    if 62 <= y < 72 and abs(x - 32) < 28:
        return (60, 80, 100, int(255 * (72 - y) / 10 * 0.6))
    return CLEAR


def pier_mist(x, y, w=128, h=32):
    a = (1 - abs(y - 16) / 16) * (0.5 + 0.5 * smooth_value(x, y, 12, 56))
    return (120, 130, 150, int(255 * max(0.0, a) * 0.35))


def pier_bollard(x, y, w=48, h=128):
    """A mooring post in front, a rope around its head."""
    if 8 <= x < 40 and y >= 10:
        shade = abs(x - 24) / 16
        colour = blend((70, 62, 56, 255), (20, 18, 18, 255), shade ** 1.3)
        if 26 <= y < 36:
            colour = blend((130, 112, 80, 255), (70, 60, 44, 255), shade)
        return colour
    if 6 <= x < 42 and 4 <= y < 10:
        return (90, 82, 74, 255)
    return CLEAR


# --- the locker close up --------------------------------------------------------------
def locker_inside(x, y, w=256, h=192):
    """Inside the locker: wet back boards, two shelves (the upper one
    broken and hanging), weed and drips, a rim of peeling paint."""
    if x < 10 or x >= w - 10 or y < 8 or y >= h - 8:
        peel = pixel_noise(x // 2, y // 2, 60)
        return blend(LOCKER_PAINT, (80, 66, 50, 255), 1.0 if peel > 0.68 else 0.2)
    # The upper shelf, broken in the middle: its right half hangs down.
    if 64 <= y < 71 and x < 130:
        return blend((96, 80, 60, 255), (70, 58, 44, 255), pixel_noise(x // 4, y, 61))
    if x >= 130 and abs((y - 67) - (x - 130) * 0.35) < 4:
        return blend((96, 80, 60, 255), (70, 58, 44, 255), pixel_noise(x // 4, y, 62))
    if 138 <= y < 146:
        return blend((104, 86, 64, 255), (76, 62, 46, 255), pixel_noise(x // 4, y, 63))
    if 146 <= y < 150:
        return (20, 18, 16, 255)
    colour = blend((34, 30, 28, 255), (58, 50, 42, 255), pixel_noise(x // 22, y // 4, 64) * 0.6 + 0.2)
    if x % 22 < 2:
        colour = (14, 12, 12, 255)
    # Drips running down the boards.
    if pixel_noise(x, 0, 65) > 0.94 and pixel_noise(x, y // 6, 66) > 0.3:
        colour = blend(colour, (120, 130, 140, 255), 0.35)
    # Weed hanging from the top and lying at the foot.
    weed_top = h - 8 - (6 + 26 * smooth_value(x, 0, 3, 69) * smooth_value(x, 0, 17, 73))
    if (y < 40 and pixel_noise(x // 3, 0, 67) > 0.72 and y < 40 * pixel_noise(x // 3, 1, 68)) or y > weed_top:
        colour = blend((30, 62, 30, 255), (64, 100, 48, 255), smooth_value(x, y, 4, 70))
    return colour


def locker_lantern(x, y, w=64, h=80):
    """Greta's lantern: a ring handle, a brass cap and base, a glass body
    framed by four bars, a cold wick inside."""
    cx = 32
    if inside_ellipse(x, y, cx, 9, 9, 7) and not inside_ellipse(x, y, cx, 9, 6, 4):
        return BRASS
    if 16 <= y < 26 and abs(x - cx) <= 4 + (y - 16) * 1.1:
        return blend(BRASS, BRASS_DARK, abs(x - cx) / 16)
    if 26 <= y < 64 and abs(x - cx) <= 16:
        if abs(x - cx) >= 14 or abs(x - cx) in (5, 6):
            return blend(BRASS, BRASS_DARK, abs(x - cx) / 16)
        if 44 <= y < 56 and abs(x - cx) <= 1:
            return (60, 50, 40, 255)  # the wick
        glass = blend((120, 110, 80, 150), (60, 60, 64, 170), (y - 26) / 38)
        if x - cx in range(-11, -8) and y < 50:
            return (230, 220, 190, 200)  # a glint on the glass
        return glass
    if 64 <= y < 74 and abs(x - cx) <= 19 - (y - 64) * 0.3:
        return blend(BRASS, BRASS_DARK, 0.3 + abs(x - cx) / 30)
    return CLEAR


def locker_bottle(x, y, w=32, h=64):
    if 12 <= x < 20 and 4 <= y < 20:
        return (40, 80, 60, 220)
    if inside_ellipse(x, y, 16, 40, 11, 22) and y >= 20:
        return blend((50, 110, 80, 210), (20, 50, 36, 230), abs(x - 16) / 11)
    return CLEAR


def locker_tin(x, y, w=48, h=48):
    if 8 <= x < 40 and 10 <= y < 44:
        rust = smooth_value(x, y, 6, 71)
        colour = blend((130, 130, 136, 255), (140, 70, 30, 255), max(0.0, rust - 0.35) * 2.2)
        return blend(colour, (50, 50, 56, 255), abs(x - 24) / 20)
    if inside_ellipse(x, y, 24, 10, 16, 4):
        return (160, 160, 166, 255)
    return CLEAR


def locker_cup(x, y, w=48, h=48):
    """A brass cup, a look-alike of the lantern's metal."""
    if 10 <= x < 34 and 12 <= y < 42:
        return blend(BRASS, BRASS_DARK, abs(x - 22) / 12)
    d = math.hypot(x - 36, y - 26)
    if 6 <= d <= 9 and x > 34:
        return BRASS_DARK
    return CLEAR


def locker_board(x, y, w=256, h=32):
    """A fallen board lying across the lower shelf."""
    if 4 <= y < 28 and 2 <= x < w - 2:
        grain = 0.5 + 0.5 * math.sin(x * 0.1 + 3 * pixel_noise(x // 20, y // 8, 72))
        colour = blend((70, 58, 44, 255), (110, 92, 68, 255), grain * 0.7)
        if y < 7:
            colour = (130, 112, 86, 255)
        return colour
    return CLEAR


def locker_drip(x, y, w=8, h=8):
    """A drop of water: a pale round bead with a bright spot."""
    d = math.hypot(x - 3.5, y - 3.5)
    if d > 3.6:
        return CLEAR
    return (230, 245, 255, 255) if math.hypot(x - 2.5, y - 2.5) < 1.2 else (150, 190, 210, 220)


# The drip's frames: its bead (half width, bottom, top) under the shelf's
# edge, where all of them are placed, swelling, then falling to the lower shelf.
DRIP_AT = (-120, 64, 57)
DRIP_FRAMES = [(2, -3, 0), (3, -7, 0), (3, -52, -45), (3, -140, -133)]


PIER_TEXTURES = {
    "AMBR_B12_sky.png": (128, 128, pier_sky),
    "AMBR_B12_sea.png": (256, 128, pier_sea),
    "AMBR_B12_boards.png": (DECK_W, DECK_H, pier_boards),
    "AMBR_B12_sunk.png": (128, 48, pier_sunk),
    "AMBR_B12_post.png": (32, 128, pier_post),
    "AMBR_B12_lighthouse.png": (64, 128, pier_lighthouse),
    "AMBR_B12_beam.png": (256, 64, pier_beam),
    "AMBR_B12_locker.png": (128, 160, pier_locker),
    "AMBR_B12_barrel.png": (64, 64, pier_barrel),
    "AMBR_B12_trap.png": (64, 48, pier_trap),
    "AMBR_B12_rope.png": (64, 48, pier_rope),
    "AMBR_B12_puddle.png": (64, 24, pier_puddle),
    "AMBR_B12_buoy.png": (64, 80, pier_buoy),
    "AMBR_B12_mist.png": (128, 32, pier_mist),
    "AMBR_B12_bollard.png": (48, 128, pier_bollard),
    "AMBR_R121_inside.png": (256, 192, locker_inside),
    "AMBR_R121_lantern.png": (64, 80, locker_lantern),
    "AMBR_R121_bottle.png": (32, 64, locker_bottle),
    "AMBR_R121_tin.png": (48, 48, locker_tin),
    "AMBR_R121_cup.png": (48, 48, locker_cup),
    "AMBR_R121_board.png": (256, 32, locker_board),
    "AMBR_R121_drip.png": (8, 8, locker_drip),
}


# Where the deck's picture lies in the scene: centre x, z, half width, height.
DECK_X, DECK_Z, DECK_HW, DECK_HH = -40, -172, 440, 212


def deck_point(u, v):
    """The scene point (x, z) of the deck picture's texel (u, v)."""
    return (DECK_X - DECK_HW + u / DECK_W * 2 * DECK_HW, DECK_Z + DECK_HH - v / DECK_H * 2 * DECK_HH)


def pilings():
    """The pilings of the sunken end, on both edges of the deck carried on
    toward the far point, smaller with the distance; two are gone."""
    out = []
    for i, v in enumerate((70, 52, 36, 22, 10)):
        scale = (v + 40) / (DECK_H + 40)
        for side, u in enumerate(deck_edges(v)):
            if (i, side) in ((1, 1), (3, 0)):
                continue
            x, z = deck_point(u, v)
            hh = 120 * scale
            out.append(("S_B12Svaya_%d%d" % (i + 1, side + 1), "AMBR_B12_post.png", max(3.0, 30 * scale), hh,
                        round(x), 4 + 0.01 * (10 - i), round(z + hh * 0.7), 0))
    return out[::-1]  # far ones first: nearer ones are drawn over them


def write_pier_models(out):
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    # name, texture, half width, half height, x, depth, z, turn
    models = [
        ("S_B12Fon_sky", "AMBR_B12_sky.png", 512, 140, 0, 0, 244, 0),
        ("S_B12Mayak", "AMBR_B12_lighthouse.png", 30, 60, -400, 1, 160, 0),
        ("S_B12Luch", "AMBR_B12_beam.png", 230, 40, -170, 2, 207, -4),
        ("S_B12Fon_sea", "AMBR_B12_sea.png", 512, 262, 0, 3, -122, 0),
        ("S_B12Sunk_01", "AMBR_B12_sunk.png", 70, 18, 60, 3.5, -50, -8),
        ("S_B12Sunk_02", "AMBR_B12_sunk.png", 46, 12, 140, 3.6, 0, 14),
    ] + pilings() + [
        ("S_B12Pirs", "AMBR_B12_boards.png", DECK_HW, DECK_HH, DECK_X, 6, DECK_Z, 0),
        ("S_B12Luzha_01", "AMBR_B12_puddle.png", 56, 14, -200, 7, -285, 0),
        ("S_B12Luzha_02", "AMBR_B12_puddle.png", 40, 11, 130, 7.1, -210, 0),
        ("S_B12Lovushka", "AMBR_B12_trap.png", 50, 38, 230, 7.3, -235, -6),
        ("S_B12Verevka", "AMBR_B12_rope.png", 40, 28, 60, 7.4, -250, 0),
        ("S_B12Buy", "AMBR_B12_buoy.png", 30, 38, 400, 7.5, -90, 8),
        ("B12Shkaf", "AMBR_B12_locker.png", 64, 80, -180, 8, -170, -5),
        ("S_B12Bochka", "AMBR_B12_barrel.png", 44, 38, -80, 8.5, -262, 10),
        ("S_B12Tuman", "AMBR_B12_mist.png", 512, 34, 0, 9, 110, 0),
        ("S_B12Kneht", "AMBR_B12_bollard.png", 30, 84, 420, 10, -330, 0),
        ("S_B12Dozhd", "AMBR_B1_glow.png", 2, 2, 0, 20, 0, 0),
    ]
    meshes = [
        ("TS_B12Fon", 512, 384, 0, 0, 0),
        ("TR_B12Shkaf", 56, 78, -184, -170, -5),
    ]
    b, t = layered_scene(models, meshes)
    pier_effect_models(b, out)
    b.save_binary(os.path.join(level, "Back_12.qrnm"))
    t.save_binary(os.path.join(level, "Back_12.qrnt"))

    # The close-up lies in front of the shade that darkens the pier behind
    # an open region (depth 40).
    regions = os.path.join(out, "Data", "Regions")
    os.makedirs(regions, exist_ok=True)
    models = [
        ("S_R121Fon", "AMBR_R121_inside.png", 300, 220, 0, 60, 0, 0),
        ("S_R121Butylka_01", "AMBR_R121_bottle.png", 16, 32, -200, 61, 80, 0),
        ("S_R121Butylka_02", "AMBR_R121_bottle.png", 14, 28, -150, 61.1, 76, 8),
        ("S_R121Banka", "AMBR_R121_tin.png", 24, 24, -60, 61.2, 68, 0),
        ("S_R121Verevka", "AMBR_B12_rope.png", 34, 24, -210, 61.3, -90, 0),
        ("S_R121Kruzhka", "AMBR_R121_cup.png", 22, 22, 190, 61.4, -40, -12),
        ("S_R121Rakushka", "AMBR_HK_shell.png", 18, 18, 230, 61.5, -120, 20),
        ("R121Fonar", "AMBR_R121_lantern.png", 44, 54, -40, 62, -74, 0),
        ("S_R121Doska", "AMBR_R121_board.png", 190, 16, 10, 63, -117, 4),
    ]
    meshes = [
        ("TS_R121Fon", 300, 220, 0, 0, 0),
        ("TF_R121Fonar", 28, 48, -40, -74, 0),
    ]
    b, t = layered_scene(models, meshes)
    drip = textured_material(b, "AMBR_R121_drip.png")
    for suffix, (hw, bottom, top) in [("", DRIP_FRAMES[0])] + [("%02d" % (i + 1), f) for i, f in enumerate(DRIP_FRAMES)]:
        b.model("S_R121Kaplya" + suffix, [b.quad(-hw, bottom, hw, top, material=drip)], translation=DRIP_AT)
    b.save_binary(os.path.join(regions, "Back_12_reg_1.qrnm"))
    t.save_binary(os.path.join(regions, "Back_12_reg_1.qrnt"))


def write_pier(out):
    folder = os.path.join(out, "Data", "Textures")
    for name, (w, h, pixel) in PIER_TEXTURES.items():
        write_png(os.path.join(folder, name), w, h, pixel)
    write_pier_models(out)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_pier(argv[1] if len(argv) > 1 else os.path.join(root, "Demo"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
