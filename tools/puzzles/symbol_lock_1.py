"""The first symbol lock ("Data/Regions/Back_7_reg_5.xml"), in a hall cabinet."""

import os

from .common import *  # noqa: F401,F403
from .symbols import SYMBOL_HALF, frieze_symbol, symbol_button, symbol_episode, symbol_panel

# --- The first symbol lock ("Data/Regions/Back_7_reg_5.xml") -------------------------
# A stone panel: five symbol buttons in a row (button n shows symbol n - 1),
# under a carved frieze of the symbols in the order they are pressed. The
# script (CRegion_7_5) draws "S_Sel_<nn>" only while its button is hovered;
# a pressed button shows "S_Najata_<nn>", which each opening hides again.
BUTTONS = [(-200 + 100 * i, -70) for i in range(5)]
FRIEZE = (-200, 120, 100, 34)  # first symbol's x, z, step, half size


def panel(x, y, w=256, h=192):
    wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return (70, 64, 58, 255)
    colour = blend((120, 112, 100, 255), (150, 142, 128, 255), smooth_value(x, y, 9, 211))
    left, z, step, half = FRIEZE
    if abs(wz - z) < half + 16:
        colour = blend(colour, (90, 84, 74, 255), 0.5)  # the frieze's band
        if abs(wz - z) > half + 12:
            colour = (70, 64, 58, 255)
        if frieze_symbol(wx, wz, left, z, step, half) is not None:
            colour = (50, 44, 38, 255)
    for bx, bz in BUTTONS:
        if (wx - bx) ** 2 + (wz - bz) ** 2 < (SYMBOL_HALF + 8) ** 2:
            colour = (60, 54, 48, 255)  # the button's socket
    return colour


def write(out, place):
    records, models, meshes = symbol_panel(out, "R75", panel, "the panel and its frieze: the press order")
    write_png(os.path.join(out, "Data", "Textures", "AMBR_R75_glow.png"), 64, 64, symbol_button(0, "glow"))
    for n, (x, z) in enumerate(BUTTONS, 1):
        records.append(("S_R75Knopka_%02d" % n, "", "button %d" % n))
        models.append(("S_R75Knopka_%02d" % n, "AMBR_R75_button_%d.png" % n, SYMBOL_HALF, SYMBOL_HALF, x, 61, z, 0))
    for n, (x, z) in enumerate(BUTTONS, 1):
        records.append(("S_Najata_%02d" % n, "", "button %d pressed" % n))
        models.append(("S_Najata_%02d" % n, "AMBR_R75_down_%d.png" % n, SYMBOL_HALF, SYMBOL_HALF, x, 62, z, 0))
    for n, (x, z) in enumerate(BUTTONS, 1):
        records.append(("S_Sel_%02d" % n, "T_Knopka%d" % n, "button %d hovered, drawn by the script" % n))
        models.append(("S_Sel_%02d" % n, "AMBR_R75_glow.png", SYMBOL_HALF + 4, SYMBOL_HALF + 4, x, 63, z, 0))
        meshes.append(("T_Knopka%d" % n, SYMBOL_HALF, SYMBOL_HALF, x, z, 0))
    write_puzzle_scene(out, "Regions", "Back_7_reg_5", "the first symbol lock, in a hall cabinet",
                       "tools/puzzles/symbol_lock_1.py", records, models, meshes)


EPISODE = symbol_episode(["S_Najata_%02d" % n for n in range(1, 6)], "a_buttons_go_go_b7r5",
                         "a_final_buttons_b7r5", "a_off_buttons_b7r5",
                         "done when the buttons are pressed in the frieze's order", "t_clue_frieze")
