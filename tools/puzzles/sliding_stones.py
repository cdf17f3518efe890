"""The sliding stones ("Data/Level/Back_49_MG10.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The sliding stones ("Data/Level/Back_49_MG10.xml"), behind a loft door ---------
# Six numbered stones on a ring of six places round a centre: place k + 1's
# stone is stone k + 1. The script (CLevel_49_MG10) draws the faint place
# markers and the stones over the slab "S_Back"; their records lie under it.
STONE_PLACES = [(-282, 58), (-139, 302), (139, 302), (277, 58), (141, -187), (-139, -187)]
STONE_CENTRE = (0, 57)
STONE_START = [3, 2, 4, 1, 5, 0]  # the place each stone 1..6 starts on
STONE_HALF = 56


def stones_back(x, y, w=256, h=192):
    """A slate slab: grooves from the centre to each place and round the
    ring, where the stones slide."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    ring = STONE_PLACES + [STONE_PLACES[0]]
    near = min(_segment_distance(wx, wz, ring[i], ring[i + 1]) for i in range(6))
    near = min([near] + [_segment_distance(wx, wz, STONE_CENTRE, p) for p in STONE_PLACES])
    colour = blend((52, 58, 66, 255), (82, 90, 100, 255), smooth_value(x, y, 12, 151))
    if near < 10:
        colour = blend(colour, (26, 28, 32, 255), 1 - near / 10)
    return colour


def stone_picture(number, marker):
    """Stone `number` (a round pebble with its number), or the place it
    belongs on (`marker`: a pale ring with the number)."""
    word = str(number)

    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 31:
            return CLEAR
        digit = digit_at(word, x, y, 24, 19, 5)
        if marker:
            return (230, 230, 220, 255) if d > 26 or digit else CLEAR
        if digit:
            return (250, 236, 200, 255)
        return blend((150, 140, 126, 255), (70, 64, 58, 255), d / 31 * 0.8 + 0.2 * smooth_value(x, y, 8, 160 + number))
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B49_back.png"), 256, 192, stones_back)
    for n in range(1, 7):
        write_png(os.path.join(textures, "AMBR_B49_stone_%d.png" % n), 64, 64, stone_picture(n, False))
        write_png(os.path.join(textures, "AMBR_B49_place_%d.png" % n), 64, 64, stone_picture(n, True))
    records, models, meshes = [], [], []
    for n in range(1, 7):
        x, z = STONE_PLACES[n - 1]
        records.append(("S_Kamen1_%02d" % n, "", "the place of stone %d" % n))
        models.append(("S_Kamen1_%02d" % n, "AMBR_B49_place_%d.png" % n, STONE_HALF, STONE_HALF, x, 0, z, 0))
    for n in range(1, 7):
        x, z = STONE_PLACES[STONE_START[n - 1]]
        records.append(("S_Kamen2_%02d" % n, "T_Kamen_%02d" % n, "stone %d" % n))
        models.append(("S_Kamen2_%02d" % n, "AMBR_B49_stone_%d.png" % n, STONE_HALF, STONE_HALF, x, 0, z, 0))
        meshes.append(("T_Kamen_%02d" % n, STONE_HALF, STONE_HALF, x, z, 0))
    records.append(("S_Back", "TS_Back", "the slab, over the stones' own records"))
    models.append(("S_Back", "AMBR_B49_back.png", 512, 384, 0, 1, 0, 0))
    meshes.append(("TS_Back", 512, 384, 0, 0, 0))
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_49_MG10", "the sliding stones, behind a door in the loft",
                       "tools/puzzles/sliding_stones.py", records, models, meshes, info)


EPISODE = episode(text="t_sliding_stones", complete="a_Back_49_MG10_complete",
                  note="done when every stone is on its own place")
