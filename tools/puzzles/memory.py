"""The memory game ("Data/Level/Back_15_MG_14.xml"), behind a loft door."""

import os
import re

from .clues import drawn
from .common import *  # noqa: F401,F403

# --- The memory game ("Data/Level/Back_15_MG_14.xml"), behind a loft door ----------
# Thirty face-down tiles on a board hide fifteen pairs of harbour signal
# flags; two tiles turned at a time, a pair stays open and the brass gauge
# right of the board climbs a notch. Which tiles pair is the script's table
# kPartners (Source/Scripts/Toggle/Level_15_MG_14.h), read here. The
# script draws the tiles in the place of "S_Mebel", the board's frame,
# which is drawn over them; their own records are hidden by the episode.
HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "Source", "Scripts", "Toggle", "Level_15_MG_14.h")
TILE_HALF = 40
GAUGE_AT = (420, -250)   # the gauge's start; fifteen notches of 24 lift it to 110

RED, YELLOW, BLUE, WHITE, BLACK = (200, 36, 36), (240, 200, 40), (32, 64, 168), (240, 240, 236), (24, 24, 28)


def partners():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("kPartners"):]
    body = body[body.index("{") + 1:body.index("}")]
    values = [int(v) for v in re.findall(r"\d+", body)]
    assert len(values) == 30 and all(values[values[i]] == i for i in range(30)), values
    return drawn("Source/Scripts/Toggle/Level_15_MG_14.h", "kPartners", values)


def tile_at(i):
    """Tile i's (x, z) (from 0): six columns, five rows, 100 apart."""
    return -250 + 100 * (i % 6), 230 - 100 * (i // 6)


# Fifteen signal flags, each a colour for a point (u, v) of the flag, 0 to 1.
FLAGS = [
    lambda u, v: RED,
    lambda u, v: YELLOW if u < 0.5 else BLUE,
    lambda u, v: WHITE if 1 / 3 < v < 2 / 3 else BLUE,
    lambda u, v: RED if abs(u - 0.5) < 0.12 or abs(v - 0.5) < 0.14 else WHITE,
    lambda u, v: RED if u > v else WHITE,
    lambda u, v: YELLOW if (u < 0.5) == (v < 0.5) else BLACK,
    lambda u, v: WHITE if abs(u - 0.5) < 0.2 and abs(v - 0.5) < 0.2 else BLUE,
    lambda u, v: YELLOW if u + v < 1 else RED,
    lambda u, v: WHITE if u < 0.5 else RED,
    lambda u, v: YELLOW if 1 / 3 < u < 2 / 3 else BLUE,
    lambda u, v: BLACK if (u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.06 else YELLOW,
    lambda u, v: RED if v < 1 / 3 else (WHITE if v < 2 / 3 else BLUE),
    lambda u, v: BLUE if (int(u * 4) + int(v * 4)) % 2 else WHITE,
    lambda u, v: BLUE if abs(u - v) < 0.13 or abs(u + v - 1) < 0.13 else WHITE,
    lambda u, v: RED if min(u, v, 1 - u, 1 - v) < 0.18 else YELLOW,
]


def tile_picture(flag=None, glow=False, edge=False):
    """A tile: its back (no flag), its face with a flag, the face glowing
    (a bright rim), or the tile edge-on as it turns."""
    def pixel(x, y, w=64, h=64):
        if edge:
            return (170, 130, 80, 255) if abs(x + 0.5 - w / 2) < 4 and 4 <= y < h - 4 else CLEAR
        inset = min(x, y, w - 1 - x, h - 1 - y)
        if inset < 2:
            return (255, 236, 150, 255) if glow else (70, 48, 30, 255)
        if glow and inset < 5:
            return (255, 220, 120, 255)
        if flag is None:
            colour = _wood(x, y, 307, plank=64)
            return (255, 220, 120, 255) if abs(x - y) < 2 or abs(x + y - w) < 2 else colour
        if 10 <= x < w - 10 and 16 <= y < h - 16:
            return FLAGS[flag]((x - 10) / (w - 20), (y - 16) / (h - 32)) + (255,)
        return (228, 214, 180, 255)
    return pixel


def board_frame(x, y, w=256, h=192):
    """The board's frame, drawn over the tiles: open in the middle."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    if -310 < wx < 310 and -230 < wz < 290:
        return CLEAR
    if -330 < wx < 330 and -250 < wz < 310:
        return _wood(x, y, 311)
    return CLEAR


def room_back(x, y, w=256, h=192):
    return blend((40, 30, 24, 255), (70, 54, 40, 255), smooth_value(x, y, 14, 313))


def gauge_picture(x, y, w=32, h=64):
    if abs(x + 0.5 - w / 2) > 10:
        return CLEAR
    return (230, 190, 90, 255) if y < 10 else (160, 120, 60, 255)


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B15MG14_back.png"), 256, 192, room_back)
    write_png(os.path.join(textures, "AMBR_B15MG14_frame.png"), 256, 192, board_frame)
    write_png(os.path.join(textures, "AMBR_B15MG14_tile.png"), 64, 64, tile_picture())
    write_png(os.path.join(textures, "AMBR_B15MG14_edge.png"), 64, 64, tile_picture(edge=True))
    write_png(os.path.join(textures, "AMBR_B15MG14_gauge.png"), 32, 64, gauge_picture)
    for k in range(15):
        write_png(os.path.join(textures, "AMBR_B15MG14_flag_%02d.png" % (k + 1)), 64, 64, tile_picture(k))
        write_png(os.path.join(textures, "AMBR_B15MG14_glow_%02d.png" % (k + 1)), 64, 64, tile_picture(k, True))
    pairs, flag = partners(), {}
    for i in range(30):
        if i not in flag:
            flag[i] = flag[pairs[i]] = len(flag) // 2
    records = [("S_Back", "TS_Back", "the wall behind the board")]
    models = [("S_Back", "AMBR_B15MG14_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for i in range(30):
        x, z = tile_at(i)
        n, picture = i + 1, "AMBR_B15MG14_flag_%02d.png" % (flag[i] + 1)
        for name, pic, note in [("S_FisjkaIznanka_%02d", "AMBR_B15MG14_tile.png", "face down"),
                                ("S_Povorot_%02d", "AMBR_B15MG14_edge.png", "turning"),
                                ("S_Znaki_%02d", picture, "face up"),
                                ("S_Podsvetka_%02d", "AMBR_B15MG14_glow_%02d.png" % (flag[i] + 1), "open, glowing")]:
            mesh = "T_Znaki_%02d" % n if name == "S_Znaki_%02d" else ""
            records.append((name % n, mesh, "tile %d %s (drawn by the script)" % (n, note)))
            models.append((name % n, pic, TILE_HALF, TILE_HALF, x, 2, z, 0))
        meshes.append(("T_Znaki_%02d" % n, TILE_HALF - 2, TILE_HALF - 2, x, z, 0))
    records.append(("S_Mebel", "", "the board's frame, drawn by the script after the tiles"))
    models.append(("S_Mebel", "AMBR_B15MG14_frame.png", 512, 384, 0, 3, 0, 0))
    gx, gz = GAUGE_AT
    records.append(("A_Indikator", "", "the gauge: a notch up for every pair"))
    models.append(("A_Indikator", "AMBR_B15MG14_gauge.png", 16, 32, gx, 3, gz, 0))
    info = way_back(place, 5, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the memory game, behind a door in the loft",
                       "tools/puzzles/memory.py", records, models, meshes, info)


_HIDDEN = "\n".join('<Visible Type="Obj" par1="%s_%02d" par_i1="0"/>' % (name, n)
                    for n in range(1, 31) for name in ("S_FisjkaIznanka", "S_Povorot", "S_Znaki", "S_Podsvetka"))

EPISODE = episode(
    text="t_memory", complete="a_final_effect_b15mg14",
    back_beg=_HIDDEN,
    actions="""
        <!-- the skip turns every tile up; the game ends a moment later -->
        <Action Name="a_skip">
          <Run Type="ActionE" par1="a_final_effect_b15mg14" time="1.5"/>
        </Action>""",
    note="done when all fifteen pairs of flags are open")
