"""The latch box ("Data/Level/Back_51_MG11.xml"), behind a cellar door."""

import os

from .common import *  # noqa: F401,F403

# --- The latch box ("Data/Level/Back_51_MG11.xml"), behind a cellar door ----------
# A box of 6 x 6 cells, 66 apart, its inside from x -178 to 218 and z -144 to
# 252, with a gap in the left wall at row 4 (z 54 to 120): the exit. The
# nine latches are not records of the scene: the script (CLevel_51_MG11)
# loads them from "Data/Models/Back_51_MG11.qrnm" and ".qrnt" (one set a
# kind, lying along x) and draws the box in place of the record
# "S_TenVert3_01".
BOX_LEFT, BOX_RIGHT, BOX_BOTTOM, BOX_TOP = -178, 218, -144, 252
PITCH = 66
EXIT = (54, 120)
WALL = 14
# A latch set: hit mesh, model, shadow, cells, picture.
LATCH_SETS = [("T_Main", "S_Main", "S_TenMain", 2, "AMBR_B51_main.png"),
              ("T_Vert2_01", "S_Vert2_01", "S_TenVert2_01", 2, "AMBR_B51_latch2.png"),
              ("T_Vert3_01", "S_Vert3_01", "S_TenVert3_01", 3, "AMBR_B51_latch3.png")]
INSET = 4
# The script draws the latches in 3D, through the scene camera's perspective
# from (0, 1010, 0), and keeps their models' height: at y 83 that camera sees
# them one to one, so they cover the cells their hit meshes are picked in.
LATCH_Y = 83


def box_back(x, y, w=256, h=192):
    """The box seen from above: a wooden frame round a floor of pale
    cells, the exit a dark gap in the left wall."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    inside = BOX_LEFT <= wx <= BOX_RIGHT and BOX_BOTTOM <= wz <= BOX_TOP
    frame = BOX_LEFT - WALL <= wx <= BOX_RIGHT + WALL and BOX_BOTTOM - WALL <= wz <= BOX_TOP + WALL
    if inside:
        u, v = (wx - BOX_LEFT) % PITCH, (wz - BOX_BOTTOM) % PITCH
        colour = blend((176, 150, 112, 255), (150, 124, 90, 255), smooth_value(x, y, 10, 511))
        if min(u, PITCH - u) < 3 or min(v, PITCH - v) < 3:
            colour = blend(colour, (90, 70, 50, 255), 0.6)
        return colour
    if frame and wx < BOX_LEFT and EXIT[0] <= wz <= EXIT[1]:
        return (24, 18, 14, 255)
    if frame:
        return _wood(x * 4, y * 4, 512, plank=40)
    return blend((30, 26, 24, 255), (48, 42, 38, 255), smooth_value(x, y, 16, 513))


def latch_picture(cells, main):
    """A latch `cells` long lying along x, rounded at the ends: dark red
    with a brass stripe for the main one, wood for the others."""
    def pixel(x, y, w=64 * cells, h=64):
        half_w, half_h = w / 2.0, h / 2.0
        dx, dy = abs(x + 0.5 - half_w), abs(y + 0.5 - half_h)
        corner = 12
        if dx > half_w - corner and dy > half_h - corner and \
                (dx - half_w + corner) ** 2 + (dy - half_h + corner) ** 2 > corner ** 2:
            return CLEAR
        edge = min(half_w - dx, half_h - dy)
        if main:
            colour = (220, 170, 70, 255) if dy < 5 else blend((150, 40, 30, 255), (100, 24, 20, 255), smooth_value(x, y, 8, 514))
        else:
            colour = _wood(x, y, 515 + cells, plank=64)
        if edge < 4:
            colour = blend(colour, (30, 20, 14, 255), 0.5)
        return colour
    return pixel


def shadow_picture(cells):
    def pixel(x, y, w=64 * cells, h=64):
        dx, dy = abs(x + 0.5 - w / 2.0), abs(y + 0.5 - h / 2.0)
        return (0, 0, 0, 150) if dx < w / 2.0 - 2 and dy < h / 2.0 - 2 else CLEAR
    return pixel


def write_latches(out):
    """The script's own model files: each set's model and shadow, a quad of
    the latch's cells, and its hit mesh, the cells inset by 4."""
    b, t = Builder(), Builder()
    for mesh, model, shadow, cells, picture in LATCH_SETS:
        half_w, half_h = cells * PITCH / 2.0 - INSET, PITCH / 2.0 - INSET
        b.model(model, [b.quad(-half_w, -half_h, half_w, half_h, material=textured_material(b, picture))], translation=(0, LATCH_Y, 0))
        b.model(shadow, [b.quad(-half_w, -half_h, half_w, half_h,
                                material=textured_material(b, "AMBR_B51_shadow%d.png" % cells))], translation=(0, LATCH_Y, 0))
        t.model(mesh, [t.quad(-half_w, -half_h, half_w, half_h)], translation=(0, LATCH_Y, 0))
    models = os.path.join(out, "Data", "Models")
    b.save_binary(os.path.join(models, "Back_51_MG11.qrnm"))
    t.save_binary(os.path.join(models, "Back_51_MG11.qrnt"))


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B51_back.png"), 256, 192, box_back)
    write_png(os.path.join(textures, "AMBR_B51_main.png"), 128, 64, latch_picture(2, True))
    write_png(os.path.join(textures, "AMBR_B51_latch2.png"), 128, 64, latch_picture(2, False))
    write_png(os.path.join(textures, "AMBR_B51_latch3.png"), 192, 64, latch_picture(3, False))
    for cells in (2, 3):
        write_png(os.path.join(textures, "AMBR_B51_shadow%d.png" % cells), 64 * cells, 64, shadow_picture(cells))
    write_latches(out)
    records = [("S_Back", "TS_Back", "the box"),
               ("S_TenVert3_01", "", "where the script draws the latches (the record itself is not drawn)")]
    models = [("S_Back", "AMBR_B51_back.png", 512, 384, 0, 0, 0, 0),
              ("S_TenVert3_01", "AMBR_B51_shadow3.png", 95, 29, 20, 1, 54, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    info = way_back(place, 4, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the latch box, behind a door in the cellar",
                       "tools/puzzles/latch_box.py", records, models, meshes, info)


EPISODE = episode(text="t_latch_box", complete="a_b51_mg11_complete",
                  note="done when the red latch leaves the box through the gap in its left wall")
