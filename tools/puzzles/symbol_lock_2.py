"""The second symbol lock ("Data/Regions/Back_44_reg_4.xml"), in a hall cabinet."""

import math

from .common import *  # noqa: F401,F403
from .symbols import SYMBOL_HALF, frieze_symbol, symbol_episode, symbol_panel

# --- The second symbol lock ("Data/Regions/Back_44_reg_4.xml") -----------------------
# A brass door: five symbol buttons round a keyhole (button n shows symbol
# n - 1, clockwise from the top), under a plaque with the symbols in the
# order they are pressed. The script (CRegion_44_4) draws every "Simvol<n>",
# the hovered one brightened; a pressed button shows "Simvol<n>_down",
# which each opening hides again.
RING = (0, -50, 115)  # the buttons' circle: centre x, z, radius
BUTTONS = [(round(RING[0] + RING[2] * math.sin(2 * math.pi * i / 5)),
            round(RING[1] + RING[2] * math.cos(2 * math.pi * i / 5))) for i in range(5)]
PLAQUE = (-160, 150, 80, 26)  # first symbol's x, z, step, half size


def door(x, y, w=256, h=192):
    wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return BRASS_DARK
    colour = blend((150, 112, 54, 255), (196, 154, 80, 255), smooth_value(x, y, 11, 221))
    left, z, step, half = PLAQUE
    if abs(wz - z) < half + 12 and abs(wx) < 210:
        colour = (236, 222, 186, 255)  # the plaque
        if frieze_symbol(wx, wz, left, z, step, half) is not None:
            colour = (40, 32, 26, 255)
    cx, cz, r = RING
    d = math.hypot(wx - cx, wz - cz)
    if abs(d - r) < SYMBOL_HALF + 8:
        colour = blend(colour, BRASS_DARK, 0.5)  # the buttons' groove
    if d < 18 or (abs(wx - cx) < 6 and cz - 42 < wz < cz):
        colour = (20, 16, 12, 255)  # the keyhole
    return colour


def write(out, place):
    records, models, meshes = symbol_panel(out, "R444", door, "the door and its plaque: the press order")
    for n, (x, z) in enumerate(BUTTONS, 1):
        records.append(("Simvol%d" % n, "TM_B44R4Simvol%d" % n, "button %d, drawn by the script" % n))
        models.append(("Simvol%d" % n, "AMBR_R444_button_%d.png" % n, SYMBOL_HALF, SYMBOL_HALF, x, 61, z, 0))
        meshes.append(("TM_B44R4Simvol%d" % n, SYMBOL_HALF, SYMBOL_HALF, x, z, 0))
    for n, (x, z) in enumerate(BUTTONS, 1):
        records.append(("Simvol%d_down" % n, "", "button %d pressed" % n))
        models.append(("Simvol%d_down" % n, "AMBR_R444_down_%d.png" % n, SYMBOL_HALF, SYMBOL_HALF, x, 62, z, 0))
    write_puzzle_scene(out, "Regions", "Back_44_reg_4", "the second symbol lock, in a hall cabinet",
                       "tools/puzzles/symbol_lock_2.py", records, models, meshes)


EPISODE = symbol_episode(["Simvol%d_down" % n for n in range(1, 6)], "a_buttons_go_go_b44r4",
                         "a_final_buttons_b44r4", "a_off_buttons_b44r4",
                         "done when the buttons are pressed in the plaque's order", "t_clue_plaque")
