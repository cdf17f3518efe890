"""The six-chip row ("Data/Regions/Back_44_reg_5.xml"), in a hall cabinet."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The six-chip row ("Data/Regions/Back_44_reg_5.xml"), in a hall cabinet ----------
# Six numbered chips on a column of six numbered slots; chip k belongs on
# slot k. The script (CRegion_44_5) draws every chip at "A_krujok_01"'s turn;
# the other chips and the hover rings lie under the backdrop.
ROW_SLOTS = [(0, 150 - 60 * s) for s in range(6)]  # slot 1..6, top to bottom
ROW_HALF = 26


def row_back(x, y, w=256, h=192):
    """A wooden tray with a groove down the middle, each socket numbered."""
    wx, wz = -300 + x * 600 / w, 220 - y * 440 / h
    if x < 6 or x >= w - 6 or y < 6 or y >= h - 6:
        return BRASS_DARK
    colour = blend((96, 66, 40, 255), (140, 100, 64, 255), 0.3 + 0.4 * smooth_value(x, y, 10, 171))
    if abs(wx) < 34 and -184 < wz < 184:
        colour = blend(colour, (40, 28, 20, 255), 0.6)
    for s, (sx, sz) in enumerate(ROW_SLOTS):
        if digit_at(str(s + 1), x, y, int((sx + 60 + 300) * w / 600), int((220 - sz - 10) * h / 440), 3):
            return (230, 210, 160, 255)
    return colour


def row_chip(number, ring):
    """Chip `number`: a brass disc with its number; `ring`: its hover ring."""
    word = str(number)

    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 31:
            return CLEAR
        if ring:
            return (255, 240, 180, 200) if d > 27 else CLEAR
        if digit_at(word, x, y, 24, 19, 5):
            return (60, 40, 20, 255)
        return blend((230, 196, 110, 255), BRASS_DARK, d / 31)
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_R445_back.png"), 256, 192, row_back)
    for n in range(1, 7):
        write_png(os.path.join(textures, "AMBR_R445_chip_%d.png" % n), 64, 64, row_chip(n, False))
    write_png(os.path.join(textures, "AMBR_R445_ring.png"), 64, 64, row_chip(0, True))
    records, models, meshes = [], [], []

    def chip(n, under):
        x, z = ROW_SLOTS[n - 1]
        records.append(("A_krujok_%02d" % n, "T_krujok%d" % n, "chip %d" % n + (", drawn by the script" if not under else "")))
        models.append(("A_krujok_%02d" % n, "AMBR_R445_chip_%d.png" % n, ROW_HALF, ROW_HALF, x, 60, z, 0))
        meshes.append(("T_krujok%d" % n, ROW_HALF, ROW_HALF, x, z, 0))

    for n in range(2, 7):
        chip(n, True)
    for n in range(1, 7):
        x, z = ROW_SLOTS[n - 1]
        records.append(("A_krujokSel_%02d" % n, "", "chip %d's hover ring" % n))
        models.append(("A_krujokSel_%02d" % n, "AMBR_R445_ring.png", ROW_HALF + 4, ROW_HALF + 4, x, 60, z, 0))
    records.append(("S_R445Fon", "TS_R445Fon", "the tray, over the chips' own records"))
    models.append(("S_R445Fon", "AMBR_R445_back.png", 300, 220, 0, 61, 0, 0))
    meshes.append(("TS_R445Fon", 300, 220, 0, 0, 0))
    chip(1, False)
    write_puzzle_scene(out, "Regions", "Back_44_reg_5", "the six-chip row, in the hall's first cabinet",
                       "tools/puzzles/six_chip_row.py", records, models, meshes)


EPISODE = episode(complete="a_cod_rightB44R5", clue="t_clue_six_chips",
                  note="done when every chip is on its own numbered slot")
