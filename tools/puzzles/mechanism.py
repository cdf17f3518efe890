"""The mechanism ("Data/Level/Back_24_MG5.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The mechanism ("Data/Level/Back_24_MG5.xml"), behind a cellar door ------------
# Nine numbered brass parts lie on the bench at the left; each is taken on
# the cursor and fixed on its place on the machine's plate at the right,
# part 1 first. The places are drawn faintly on the plate with their
# numbers. The script (CLevel_24_MG5) draws every part in the place of
# "K_Sel_09", the last of them.
PART_HALF = 34


def home_at(n):
    """Part n's place on the bench (from 1): two loose columns."""
    return -400 + 130 * ((n - 1) % 2) + 20 * math.sin(n * 1.9), 250 - 62 * (n - 1)


def place_at(n):
    """Part n's place on the plate: three by three, 110 apart."""
    return 100 + 110 * ((n - 1) % 3), 200 - 110 * ((n - 1) // 3)


def bench_back(x, y, w=256, h=192):
    """The bench at the left, the machine's plate at the right with every
    place's faint outline and number."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    if wx < -120:
        colour = _wood(x, y, 401)
    else:
        colour = blend((60, 64, 70, 255), (90, 96, 104, 255), smooth_value(x, y, 12, 403))
        if 30 < wx < 410 and -110 < wz < 270:
            colour = blend(colour, (120, 110, 90, 255), 0.5)
            for n in range(1, 10):
                px, pz = place_at(n)
                d = max(abs(wx - px), abs(wz - pz))
                if PART_HALF - 10 < d < PART_HALF - 1:
                    colour = blend(colour, (200, 180, 120, 255), 0.5)
                ppx, ppy = (px + 512) * w / 1024, (384 - pz) * h / 768
                if digit_at(str(n), x, y, int(ppx) - 1, int(ppy) - 2, 1):
                    colour = blend(colour, (200, 180, 120, 255), 0.5)
    return colour


def part_picture(n, glow=False):
    """Part n: a brass plate with a toothed rim and its number; or its
    highlight, a bright ring."""
    def pixel(x, y, w=64, h=64):
        dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
        r, a = math.hypot(dx, dy), math.atan2(dy, dx)
        if glow:
            return (255, 240, 150, 220) if 27 < r < 31 else CLEAR
        rim = 27 + 3 * (math.sin(a * (5 + n)) > 0)
        if r > rim:
            return CLEAR
        if digit_at(str(n), x, y, 26, 22, 4) and r < 20:
            return (60, 36, 16, 255)
        return blend(BRASS, BRASS_DARK, min(1.0, r / 34 + 0.2 * smooth_value(x, y, 5, 405 + n)))
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B24MG5_back.png"), 256, 192, bench_back)
    write_png(os.path.join(textures, "AMBR_B24MG5_sel.png"), 64, 64, part_picture(0, True))
    records = [("S_Back", "TS_Back", "the bench and the machine's plate with its places")]
    models = [("S_Back", "AMBR_B24MG5_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for n in range(1, 10):
        picture = "AMBR_B24MG5_part_%d.png" % n
        write_png(os.path.join(textures, picture), 64, 64, part_picture(n))
        (hx, hz), (px, pz) = home_at(n), place_at(n)
        records += [("K_B_%02d" % n, "TK_B_%02d" % n, "part %d on the bench" % n),
                    ("K_C_%02d" % n, "", "part %d carried" % n),
                    ("", "TK_F_%02d" % n, "part %d's place" % n),
                    ("K_F_%02d" % n, "", "part %d fixed" % n)]
        models += [("K_B_%02d" % n, picture, PART_HALF, PART_HALF, hx, 2 + 0.1 * n, hz, 0),
                   ("K_C_%02d" % n, picture, PART_HALF, PART_HALF, hx, 6, hz, 0),
                   ("K_F_%02d" % n, picture, PART_HALF, PART_HALF, px, 2, pz, 0)]
        meshes += [("TK_B_%02d" % n, PART_HALF - 4, PART_HALF - 4, hx, hz, 0),
                   ("TK_F_%02d" % n, PART_HALF, PART_HALF, px, pz, 0)]
    for n in range(1, 10):  # the highlights last: the script draws the parts with "K_Sel_09"
        px, pz = place_at(n)
        records.append(("K_Sel_%02d" % n, "", "part %d's place lit while it is its turn" % n))
        models.append(("K_Sel_%02d" % n, "AMBR_B24MG5_sel.png", PART_HALF + 4, PART_HALF + 4, px, 4, pz, 0))
    info = way_back(place, 8, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the mechanism, behind a door in the cellar",
                       "tools/puzzles/mechanism.py", records, models, meshes, info)


# The parts' own records are hidden at every start: the script draws their
# looks in the place of "K_Sel_09", and the scene would draw a shown record
# as well.
_HIDDEN = ["K_%s_%02d" % (look, n) for n in range(1, 10) for look in ("B", "C", "F")] + \
    ["K_Sel_%02d" % n for n in range(1, 9)]

EPISODE = episode(text="t_mechanism", complete="a_b24mg5_minigame_end",
                  back_start="\n".join('<Visible Type="Obj" par1="%s" par_i1="0"/>' % name for name in _HIDDEN),
                  note="done when the nine parts are fixed on their places, 1 to 9")
