"""The three-dial lock ("Data/Level/Back_19_MG4.xml"), behind a hall door."""

import math
import os

from .common import *  # noqa: F401,F403
from .lock_answers import lock_answer

# --- The three-dial lock ("Data/Level/Back_19_MG4.xml"), behind a hall door ----------
# Three brass knobs side by side, each in a printed scale of the digits 0..9
# (0 at the top, clockwise), with a window above it. A left click on a knob
# ("TM_Krutilka<n>") turns it a digit up, a right click a digit down
# (CLevel_19_MG4); the script shows the dial's digit by three objects: the
# knob turned to it ("O_Krutilka<n>_<v>"), the lit sector of the scale
# ("S_Sector<n>_<v>") and the digit in the window ("S_Yacheyka<n>_<v>").
# The clue, the combination chalked on a slate over the dials, is read from
# Source/Scripts/Answers/LockAnswers.h.
DIAL_X = [-320, 0, 320]
DIAL_Z = -40
KNOB_HALF = 100         # the knob's picture's half size
SCALE_RADIUS = 120      # where the scale's digits stand
SECTOR_HALF = 150
WINDOW_Z, WINDOW_HALF = 170, (34, 44)
SLATE = (0, 306, 150, 56)  # centre x, z, half width, half height


def _angle(v):
    """Digit v's direction on the scale, counterclockwise from the right."""
    return math.pi / 2 - v * 2 * math.pi / 10


def lock_back(x, y, w=256, h=192):
    """An iron plate, the dials' scales printed on it, and the slate with
    the combination in chalk."""
    wx = -512 + (x + 0.5) * 1024 / w
    wz = 384 - (y + 0.5) * 768 / h
    sx, sz, shw, shh = SLATE
    if abs(wx - sx) < shw and abs(wz - sz) < shh:
        if abs(wx - sx) > shw - 8 or abs(wz - sz) > shh - 8:
            return (92, 64, 40, 255)
        chalk = "".join(str(v) for v in lock_answer("kDialCombination"))
        width = len(chalk) * 4 - 1
        left = (w - width * 4) // 2 + 1
        top = int((384 - sz) * h / 768) - 10
        if digit_at(chalk, x, y, left, top, 4) and pixel_noise(x, y, 211) > 0.15:
            return (236, 236, 226, 255)
        return blend((40, 48, 44, 255), (58, 66, 62, 255), smooth_value(x, y, 5, 212))
    colour = blend((64, 66, 70, 255), (96, 98, 102, 255), 0.3 + 0.5 * smooth_value(x, y, 10, 213))
    for cx in DIAL_X:
        dx, dz = wx - cx, wz - DIAL_Z
        r = math.hypot(dx, dz)
        if r < SCALE_RADIUS + 26:
            colour = blend((30, 30, 34, 255), (50, 50, 56, 255), r / (SCALE_RADIUS + 26))
            for v in range(10):
                a = _angle(v)
                px = int(round((cx + SCALE_RADIUS * math.cos(a) + 512) * w / 1024)) - 1
                py = int(round((384 - DIAL_Z - SCALE_RADIUS * math.sin(a)) * h / 768)) - 2
                if digit_at(str(v), x, y, px, py, 1):
                    return (230, 220, 190, 255)
    for cx in DIAL_X:
        if abs(wx - cx) < WINDOW_HALF[0] + 8 and abs(wz - WINDOW_Z) < WINDOW_HALF[1] + 8:
            return (120, 90, 50, 255)
    return colour


def _from_centre(x, y, half):
    """Pixel (x, y) of a 128 x 128 picture `half` scene units a side from
    its middle: its offset (dx, dz) from the middle and its distance."""
    dx, dz = (x + 0.5 - 64) / 64 * half, (64 - y - 0.5) / 64 * half
    return dx, dz, math.hypot(dx, dz)


def knob_picture(v):
    """The knob turned to digit v: a ridged brass disc, its pointer at v."""
    a = _angle(v)

    def pixel(x, y, w=128, h=128):
        dx, dz, r = _from_centre(x, y, KNOB_HALF)
        if r > 98:
            return CLEAR
        along = dx * math.cos(a) + dz * math.sin(a)
        across = -dx * math.sin(a) + dz * math.cos(a)
        if 30 < along < 94 and abs(across) < 7:
            return (250, 240, 200, 255)
        if r > 90:
            ridge = (math.atan2(dz, dx) * 36 / math.pi) % 2 < 1
            return (120, 86, 40, 255) if ridge else (170, 124, 60, 255)
        return blend((220, 170, 90, 255), (130, 92, 44, 255), min(1.0, r / 90 * 0.7 + 0.3 * (dx + dz + 130) / 260))
    return pixel


def sector_picture(v):
    """The scale's sector at digit v, lit."""
    a = _angle(v)

    def pixel(x, y, w=128, h=128):
        dx, dz, r = _from_centre(x, y, SECTOR_HALF)
        off = math.atan2(math.sin(math.atan2(dz, dx) - a), math.cos(math.atan2(dz, dx) - a))
        if 100 < r < 146 and abs(off) < math.pi / 10:
            return (255, 200, 80, 110)
        return CLEAR
    return pixel


def window_picture(v):
    """Digit v in the dial's window."""
    def pixel(x, y, w=32, h=40):
        if digit_at(str(v), x, y, 10, 10, 4):
            return (250, 244, 220, 255)
        return blend((16, 16, 18, 255), (40, 40, 44, 255), y / h)
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B19MG4_back.png"), 256, 192, lock_back)
    for v in range(10):
        write_png(os.path.join(textures, "AMBR_B19MG4_knob_%d.png" % v), 128, 128, knob_picture(v))
        write_png(os.path.join(textures, "AMBR_B19MG4_sector_%d.png" % v), 128, 128, sector_picture(v))
        write_png(os.path.join(textures, "AMBR_B19MG4_window_%d.png" % v), 32, 40, window_picture(v))
    records = [("S_Back", "TS_Back", "the plate, its scales and the chalked slate")]
    models = [("S_Back", "AMBR_B19MG4_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for n, x in enumerate(DIAL_X, 1):
        records.append(("", "TM_Krutilka%d" % n, "dial %d: a left click turns it up, a right click down" % n))
        meshes.append(("TM_Krutilka%d" % n, KNOB_HALF, KNOB_HALF, x, DIAL_Z, 0))
        for v in range(10):
            records.append(("S_Sector%d_%d" % (n, v), "", "dial %d's scale lit at %d" % (n, v)))
            models.append(("S_Sector%d_%d" % (n, v), "AMBR_B19MG4_sector_%d.png" % v, SECTOR_HALF, SECTOR_HALF,
                           x, 1, DIAL_Z, 0))
            records.append(("S_Yacheyka%d_%d" % (n, v), "", "dial %d's window showing %d" % (n, v)))
            models.append(("S_Yacheyka%d_%d" % (n, v), "AMBR_B19MG4_window_%d.png" % v, WINDOW_HALF[0],
                           WINDOW_HALF[1], x, 1, WINDOW_Z, 0))
            records.append(("O_Krutilka%d_%d" % (n, v), "", "dial %d's knob turned to %d" % (n, v)))
            models.append(("O_Krutilka%d_%d" % (n, v), "AMBR_B19MG4_knob_%d.png" % v, KNOB_HALF, KNOB_HALF,
                           x, 2, DIAL_Z, 0))
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the three-dial lock, behind a door in the hall",
                       "tools/puzzles/three_dials.py", records, models, meshes, info)


EPISODE = episode(text="t_three_dials", complete="End_mini_game_back19MG4",
                  actions='<Action Name="start_particle_minigame19MG4">\n'
                          '  <Run Type="Sound" par1="19_Krutilka_na_meste"/>\n'
                          '</Action>',
                  note="done when the dials show the number chalked on the slate")
