#!/usr/bin/env python3
"""Writes what the puzzles of the game stand in: the mini-game frame's
window and Greta's Workshop, the bonus chapter's rooms where the puzzles
hang.

    python3 tools/make_puzzles.py [DEMODIR]

writes (default Demo):
  - "Data/Models/minigame_window.qrnm": the mini-game frame's window
    "Alpha_ekran" (a black quad over the whole interface space that the
    frame fades in as it closes) and the pictures of the buttons form
    "Data/MiniGame/MGButtons_v_01.xml": the frame's board "MG_Fon" and the
    buttons "MG_BClose", "MG_BSkip", "MG_BHint" with their hover looks
    ("_over"), placed where the form puts them;
  - the Workshop's rooms (see WORKSHOP_ROOMS and hang_puzzle below).

Deterministic: the same files every run. Coordinates are those of
tools/make_models.py: x right, y the depth (drawing order and picking), z up
the screen, the 1024 x 768 picture centred.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_models import Builder, _layered_scene, _textured  # noqa: E402
from make_pictures import CLEAR, _digit_at, _inside_ellipse, _mix, _noise, write_png  # noqa: E402
from make_pier import BRASS, BRASS_DARK, _smooth  # noqa: E402
WOOD_DARK = (58, 40, 28, 255)
WOOD_LIT = (120, 84, 52, 255)

# A 5 x 7 font (the clip pictures' letters, which their generator no longer
# keeps), with the letters the Workshop adds.
_GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}
GLYPHS = dict(_GLYPHS, **{
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
})


def _glyph_on(word, x, y, left, top, scale):
    """Whether pixel (x, y) lies on `word` in the 5 x 7 font, its top left
    at (left, top), `scale` pixels a dot."""
    gx, gy = (x - left) // scale, (y - top) // scale
    if gx < 0 or gy < 0 or gy >= 7:
        return False
    index, col = divmod(gx, 6)
    if index >= len(word) or col >= 5:
        return False
    return GLYPHS[word[index]][gy][col] == "1"


def _word_width(word, scale):
    return (len(word) * 6 - 1) * scale


# --- the mini-game frame ---------------------------------------------------------------
def frame_board(x, y, w=256, h=192):
    """The frame's board: dark planks in a brass-cornered rim, lighter in
    the middle where the puzzle is played."""
    rim = min(x, y, w - 1 - x, h - 1 - y)
    if rim < 6:
        corner = (x < 20 or x > w - 21) and (y < 20 or y > h - 21)
        return BRASS if corner else _mix(BRASS_DARK, (70, 52, 30, 255), rim / 6)
    plank = (y // 24) % 2
    grain = 0.5 + 0.5 * math.sin(x * 0.12 + 4 * _smooth(x, y, 16, 80 + plank))
    colour = _mix(WOOD_DARK, WOOD_LIT, 0.2 + 0.35 * grain + 0.1 * plank)
    if y % 24 == 0:
        colour = (30, 20, 14, 255)
    light = max(0.0, 1.0 - math.hypot((x - w / 2) / (w * 0.45), (y - h / 2) / (h * 0.45)))
    return _mix(colour, (170, 130, 86, 255), light * 0.35)


def _button(word, lit):
    face = (72, 96, 120, 255) if not lit else (98, 132, 166, 255)

    def pixel(x, y, w=96, h=40):
        if not _inside_ellipse(x, y, w / 2, h / 2, w / 2, h / 2) and (x < 12 or x > w - 13):
            return CLEAR
        rim = min(y, h - 1 - y)
        if rim < 3:
            return BRASS if lit else BRASS_DARK
        if _glyph_on(word, x, y, (w - _word_width(word, 3)) // 2, (h - 21) // 2, 3):
            return (255, 240, 200, 255)
        return _mix(face, (30, 40, 52, 255), y / h * 0.5)
    return pixel


# The buttons of the form MGButtons_v_01.xml: model, word, top left x, y in
# the 1024 x 768 layout (the form gives the same rectangles).
FRAME_BUTTONS = [
    ("MG_BClose", "CLOSE", 900, 24),
    ("MG_BSkip", "SKIP", 900, 700),
    ("MG_BHint", "HINT", 28, 700),
]
BUTTON_W, BUTTON_H = 96, 40
FRAME_BOARD = (112, 84, 912, 684)  # left, top, right, bottom in the layout


def write_minigame_window(out):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_MG_shade.png"), 4, 4, lambda x, y: (0, 0, 0, 255))
    write_png(os.path.join(textures, "AMBR_MG_board.png"), 256, 192, frame_board)
    for name, word, _, _ in FRAME_BUTTONS:
        write_png(os.path.join(textures, "AMBR_%s.png" % name), BUTTON_W, BUTTON_H, _button(word, False))
        write_png(os.path.join(textures, "AMBR_%s_over.png" % name), BUTTON_W, BUTTON_H, _button(word, True))
    b = Builder()
    b.model("Alpha_ekran", [b.quad(-512, -384, 512, 384, material=_textured(b, "AMBR_MG_shade.png"))])
    left, top, right, bottom = FRAME_BOARD
    b.model("MG_Fon", [b.quad(left - 512, 384 - bottom, right - 512, 384 - top,
                              material=_textured(b, "AMBR_MG_board.png"))], translation=(0, 1, 0))
    for name, _, x, y in FRAME_BUTTONS:
        for suffix in ("", "_over"):
            b.model(name + suffix, [b.quad(x - 512, 384 - y - BUTTON_H, x - 512 + BUTTON_W, 384 - y,
                                           material=_textured(b, "AMBR_%s%s.png" % (name, suffix)))],
                    translation=(0, 2, 0))
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    b.save_binary(os.path.join(models, "minigame_window.qrnm"))


# --- Greta's Workshop -------------------------------------------------------------------
#
# Three rooms, each a level with a wall where puzzles hang: the hall
# "Back_45.xml" (the puzzle board with a lamp for every puzzle, the light
# switch, the trapdoor down to the cellar, the ladder up to the loft), the
# cellar "Back_14.xml" and the loft "Back_25.xml" (each with the way back to
# the hall). A puzzle hangs on a wall slot of its room: a mini-game behind a
# door (a portal into its puzzle scene), a close-up behind a cabinet (a
# region). hang_puzzle() describes one; WORKSHOP_PUZZLES lists them, and
# this generator then draws the door or cabinet in the room, its lamp (dark
# and lit) on the hall's board, and writes the room's scene file with the
# records and Info entries they need. The episode's actions stay in
# "DataLoc\Episodes\Workshop.xml" (docs/formats.md, "Greta's Workshop").

# Each room: scene stem, object code, word on the board, the wall's slots
# (centre x, z of a door or cabinet, left to right).
WORKSHOP_ROOMS = [
    ("Back_45", "B45", "HALL", [(-330, 40), (-170, 40), (-10, 40)]),
    ("Back_14", "B14", "CELLAR", [(-300, 30), (-100, 30), (100, 30), (300, 30)]),
    ("Back_25", "B25", "LOFT", [(-300, 10), (-100, 10), (100, 10), (300, 10)]),
]
DOOR_HALF = (60, 110)      # half width, half height of a door
CABINET_HALF = (60, 80)    # of a cabinet


def hang_puzzle(room, slot, kind, name):
    """One puzzle of the Workshop: on wall slot `slot` (0 = leftmost) of
    `room` ("Back_45", "Back_14" or "Back_25"), `kind` "door" (a mini-game:
    a portal named `name`, its model and hit mesh "TPO_" + name, its camera
    target "TPOC_" + name) or "cabinet" (a close-up: a region object named
    `name`, its hit mesh "TR_" + name). Its lamp on the hall's board is
    "S_B45Lampa_NN" (dark) and "B45Lampa_NN" (lit), NN its place in
    WORKSHOP_PUZZLES from 01."""
    assert room in [r[0] for r in WORKSHOP_ROOMS], room
    assert kind in ("door", "cabinet"), kind
    return {"room": room, "slot": slot, "kind": kind, "name": name}


# The puzzles hung in the Workshop, a line each, appended by the scripts
# issues as their puzzles land, e.g.
#   hang_puzzle("Back_14", 0, "door", "B14Back14MG5"),
#   hang_puzzle("Back_25", 1, "cabinet", "B25Shkaf_2"),
WORKSHOP_PUZZLES = [
    hang_puzzle("Back_25", 0, "door", "B25Back49MG10"),
    hang_puzzle("Back_45", 0, "cabinet", "B45Shkaf_1"),
    hang_puzzle("Back_25", 1, "door", "B25Back41MG2"),
    hang_puzzle("Back_25", 2, "door", "B25Back03MG1"),
    hang_puzzle("Back_25", 3, "door", "B25Back33MG11"),
]


def lamp_name(index, lit):
    return ("B45Lampa_%02d" if lit else "S_B45Lampa_%02d") % (index + 1)


def _wood(x, y, seed, dark=WOOD_DARK, lit=WOOD_LIT, plank=18):
    board = x // plank
    grain = 0.5 + 0.5 * math.sin(y * 0.09 + 5 * _smooth(x, y, 12, seed + board))
    colour = _mix(dark, lit, 0.15 + 0.45 * grain * (0.7 + 0.3 * _noise(board, 0, seed)))
    if x % plank == 0:
        colour = _mix(colour, (20, 14, 10, 255), 0.7)
    return colour


def hall_back(x, y, w=256, h=192):
    """The hall: plank walls under a beam, a window with the night outside,
    a floor of boards; warm lamplight from the board's side."""
    if y < 12:
        return _mix((50, 34, 24, 255), (90, 64, 42, 255), _noise(x // 4, y, 101))  # the beam
    if y < 128:
        colour = _wood(x, y, 102)
        if 14 <= x < 56 and 22 <= y < 70:  # the window
            if x in (14, 35, 55) or y in (22, 46, 69):
                colour = (70, 50, 34, 255)
            else:
                colour = _mix((14, 20, 44, 255), (30, 40, 70, 255), (y - 22) / 48)
                if _noise(x, y, 103) > 0.985:
                    colour = (230, 230, 200, 255)
        if 124 <= y < 128:
            colour = (48, 32, 22, 255)  # the skirting board
    else:
        depth = (y - 128) / (h - 128)
        row = int(4200.0 / (y - 100))
        colour = _mix((72, 52, 36, 255), (122, 90, 60, 255), 0.3 + 0.4 * _noise(row, x // 40, 104) + 0.2 * depth)
        if int(4200.0 / (y - 100) * 4) % 4 == 0:
            colour = _mix(colour, (36, 24, 16, 255), 0.5)
    light = max(0.0, 1.0 - math.hypot((x - 90) / 150, (y - 60) / 120))
    return _mix(colour, (255, 210, 140, 255), light * 0.18)


def cellar_back(x, y, w=256, h=192):
    """The cellar: stone walls, a low vault, a beaten earth floor."""
    if y < 132:
        row = y // 14
        shift = 12 if row % 2 else 0
        col = (x + shift) // 24
        joint = y % 14 == 0 or (x + shift) % 24 == 0
        stone = _mix((70, 70, 76, 255), (112, 108, 104, 255), _noise(col, row, 111) * 0.7 + 0.2 * _smooth(x, y, 6, 112))
        colour = (36, 34, 36, 255) if joint else stone
        arch = (y - 10) < 30 * ((x - 128) / 128) ** 2
        if arch:
            colour = (20, 18, 20, 255)
    else:
        colour = _mix((60, 48, 36, 255), (92, 74, 54, 255), _smooth(x, y, 8, 113))
    light = max(0.0, 1.0 - math.hypot((x - 128) / 160, (y - 80) / 110))
    return _mix(_mix(colour, (0, 0, 0, 255), 0.35), (240, 200, 140, 255), light * 0.22)


def loft_back(x, y, w=256, h=192):
    """The loft: the roof's slopes meeting at the ridge, rafters, a round
    window at the gable, boards underfoot."""
    slope = abs(x - 128) * 0.55
    if y < 20 + slope * 0.0 and y < 110 - (128 - abs(x - 128)) * 0.7:
        return (24, 18, 14, 255)
    if y < 136:
        colour = _wood(y, x, 121, dark=(70, 50, 34, 255), lit=(136, 100, 66, 255), plank=16)
        if abs(x - 128) % 48 < 5:
            colour = _mix(colour, (40, 28, 20, 255), 0.7)  # rafters
        if _inside_ellipse(x, y, 128, 52, 20, 20):
            if _inside_ellipse(x, y, 128, 52, 16, 16):
                colour = _mix((40, 60, 110, 255), (90, 120, 170, 255), (y - 36) / 32)
                if abs(x - 128) < 1 or abs(y - 52) < 1:
                    colour = (60, 44, 30, 255)
            else:
                colour = (80, 58, 40, 255)
    else:
        colour = _wood(x, y, 122, dark=(84, 62, 42, 255), lit=(140, 106, 72, 255), plank=22)
    light = max(0.0, 1.0 - math.hypot((x - 128) / 150, (y - 52) / 130))
    return _mix(colour, (200, 210, 255, 255), light * 0.12)


def slot_mark(x, y, w=64, h=96):
    """An empty place on the wall: two pegs and a paler patch of wall."""
    if (abs(x - 20) < 3 or abs(x - 44) < 3) and 6 <= y < 12:
        return (60, 44, 30, 255)
    if 10 <= x < 54 and 16 <= y < 90:
        return (255, 240, 220, 22)
    return CLEAR


def door_picture(x, y, w=64, h=128):
    """A small door in its frame: planks, iron bands, a ring handle."""
    if x < 4 or x >= w - 4 or y < 4:
        return (50, 34, 24, 255)
    colour = _wood(x, y, 131, dark=(84, 56, 34, 255), lit=(136, 96, 58, 255), plank=12)
    if 20 <= y < 26 or 100 <= y < 106:
        colour = (44, 44, 50, 255)
    if _inside_ellipse(x, y, 48, 66, 5, 5) and not _inside_ellipse(x, y, 48, 66, 3, 3):
        colour = BRASS
    return colour


def cabinet_picture(x, y, w=64, h=80):
    """A wall cabinet with two doors and brass knobs."""
    if x < 3 or x >= w - 3 or y < 3 or y >= h - 3:
        return (56, 38, 26, 255)
    if abs(x - 32) < 1:
        return (30, 20, 14, 255)
    if _inside_ellipse(x, y, 27, 40, 2, 2) or _inside_ellipse(x, y, 37, 40, 2, 2):
        return BRASS
    return _mix((96, 66, 40, 255), (140, 100, 64, 255), 0.3 + 0.4 * _smooth(x, y, 8, 141))


def board_picture(x, y, w=192, h=128):
    """The puzzle board: cork in a frame, a column for each room headed by
    its name (the lamps are models placed over it)."""
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return _mix((70, 48, 30, 255), (110, 78, 50, 255), _noise(x // 3, y // 3, 151))
    colour = _mix((150, 110, 70, 255), (186, 146, 100, 255), _noise(x, y, 152))
    for i, (_, _, word, _) in enumerate(WORKSHOP_ROOMS):
        left = 8 + i * 60 + (60 - _word_width(word, 1)) // 2
        if _glyph_on(word, x, y, left, 10, 1):
            return (60, 36, 20, 255)
        if x == 8 + i * 60 and i > 0 and y > 8:
            return (120, 84, 54, 255)
    return colour


def lamp_picture(lit):
    def pixel(x, y, w=16, h=16):
        d = math.hypot(x - 7.5, y - 7.5)
        if d > 7.5:
            return CLEAR
        if lit:
            return _mix((255, 250, 210, 255), (255, 190, 60, 255), d / 7.5)
        return _mix((90, 84, 70, 255), (40, 36, 30, 255), d / 7.5)
    return pixel


def switch_picture(x, y, w=32, h=48):
    """The light switch: a brass plate with a black toggle, up (on)."""
    if 2 <= x < 30 and 2 <= y < 46:
        if 12 <= x < 20 and 10 <= y < 24:
            return (24, 24, 26, 255)
        if 12 <= x < 20 and 24 <= y < 36:
            return (60, 60, 64, 255)
        return _mix(BRASS, BRASS_DARK, abs(x - 16) / 16)
    return CLEAR


def trapdoor_picture(x, y, w=128, h=64):
    """The trapdoor in the floor, open: the dark stairs down."""
    if _inside_ellipse(x, y, 64, 32, 62, 30):
        if _inside_ellipse(x, y, 64, 34, 54, 24):
            step = (y - 10) // 8
            return _mix((10, 8, 8, 255), (60, 44, 30, 255), max(0.0, (6 - step) / 8) * (0.4 + 0.2 * (y % 8 < 2)))
        return (70, 50, 34, 255)
    return CLEAR


def ladder_picture(x, y, w=48, h=256):
    if 6 <= x < 12 or 36 <= x < 42:
        return _mix((120, 86, 52, 255), (80, 56, 34, 255), _noise(x, y // 6, 161))
    if 12 <= x < 36 and y % 24 < 5:
        return (110, 80, 50, 255)
    return CLEAR


def glow_mask(x, y, w=64, h=64):
    """A soft warm glow, strongest in the middle."""
    d = math.hypot(x - 31.5, y - 31.5) / 32
    return (255, 200, 120, int(255 * max(0.0, 1.0 - d) ** 2 * 0.35))


def fusebox_picture(x, y, w=48, h=64):
    if 2 <= x < 46 and 2 <= y < 62:
        if 8 <= x < 40 and 10 <= y < 54:
            if (x - 8) % 10 < 6 and (y - 10) % 14 < 8:
                return (200, 190, 160, 255)
            return (34, 34, 38, 255)
        return (90, 96, 90, 255)
    return CLEAR


def cat_picture(x, y, w=64, h=48):
    """A grey cat curled up asleep."""
    if _inside_ellipse(x, y, 30, 30, 26, 15) or _inside_ellipse(x, y, 50, 22, 10, 9):
        if abs(x - 46) < 3 and 12 <= y < 16 or abs(x - 54) < 3 and 12 <= y < 16:
            return (60, 60, 64, 255)
        return _mix((120, 120, 126, 255), (80, 80, 86, 255), _noise(x // 2, y // 3, 171))
    if (_inside_ellipse(x, y, 45, 13, 3, 4) or _inside_ellipse(x, y, 55, 13, 3, 4)):
        return (110, 110, 116, 255)
    return CLEAR


WORKSHOP_TEXTURES = {
    "AMBR_B45_back.png": (256, 192, hall_back),
    "AMBR_B14_back.png": (256, 192, cellar_back),
    "AMBR_B25_back.png": (256, 192, loft_back),
    "AMBR_WS_slot.png": (64, 96, slot_mark),
    "AMBR_WS_door.png": (64, 128, door_picture),
    "AMBR_WS_cabinet.png": (64, 80, cabinet_picture),
    "AMBR_B45_board.png": (192, 128, board_picture),
    "AMBR_WS_lamp_off.png": (16, 16, lamp_picture(False)),
    "AMBR_WS_lamp_on.png": (16, 16, lamp_picture(True)),
    "AMBR_B45_switch.png": (32, 48, switch_picture),
    "AMBR_B45_trapdoor.png": (128, 64, trapdoor_picture),
    "AMBR_B45_ladder.png": (48, 256, ladder_picture),
    "AMBR_WS_glow.png": (64, 64, glow_mask),
    "AMBR_B14_fusebox.png": (48, 64, fusebox_picture),
    "AMBR_B25_cat.png": (64, 48, cat_picture),
}

ARROW = "AMBR_B1_arrow.png"
BOARD = (300, 230, 120, 80)  # the hall's board: centre x, z, half width, half height


def lamp_place(index):
    """Where lamp `index` of WORKSHOP_PUZZLES sits on the board: in its
    room's column, a row for each puzzle of that room."""
    puzzle = WORKSHOP_PUZZLES[index]
    column = [r[0] for r in WORKSHOP_ROOMS].index(puzzle["room"])
    row = sum(1 for p in WORKSHOP_PUZZLES[:index] if p["room"] == puzzle["room"])
    bx, bz, bw, bh = BOARD
    return (bx - bw + 40 + column * 80, bz + bh - 40 - row * 22)


def room_layout(stem):
    """The room's records in drawing order (object name, hit mesh, comment)
    and Info groups, with its models and hit meshes."""
    code = {r[0]: r[1] for r in WORKSHOP_ROOMS}[stem]
    slots = {r[0]: r[3] for r in WORKSHOP_ROOMS}[stem]
    records, info, models, meshes = [], {}, [], []

    def record(name, mesh, note, model=None, hit=None):
        records.append((name, mesh, note))
        if model:
            models.append((name,) + model)
        if hit:
            meshes.append((mesh,) + hit)
        return len(records) - 1

    backs = {"Back_45": "AMBR_B45_back.png", "Back_14": "AMBR_B14_back.png", "Back_25": "AMBR_B25_back.png"}
    record("S_%sFon" % code, "TS_%sFon" % code, "backdrop, catches misses", (backs[stem], 512, 384, 0, 0, 0, 0),
           (512, 384, 0, 0, 0))
    taken = {p["slot"] for p in WORKSHOP_PUZZLES if p["room"] == stem}
    for i, (x, z) in enumerate(slots):
        if i not in taken:
            record("S_%sMesto_%02d" % (code, i + 1), "", "wall slot %d, free" % (i + 1),
                   ("AMBR_WS_slot.png", 32, 48, x, 1, z, 0))
    if stem == "Back_45":
        bx, bz, bw, bh = BOARD
        record("S_B45Doska", "", "the puzzle board", ("AMBR_B45_board.png", bw, bh, bx, 1, bz, 0))
        for i in range(len(WORKSHOP_PUZZLES)):
            x, z = lamp_place(i)
            record(lamp_name(i, False), "", "lamp %d, dark" % (i + 1), ("AMBR_WS_lamp_off.png", 8, 8, x, 2, z, 0))
            record(lamp_name(i, True), "", "lamp %d, lit when its puzzle is done" % (i + 1),
                   ("AMBR_WS_lamp_on.png", 8, 8, x, 3, z, 0))
        record("S_Maska", "", "the lamps' glow over the board", ("AMBR_WS_glow.png", 170, 130, bx, 4, bz, 0))
        ind = record("B45Vyklyuchatel", "TM_B45Vyklyuchatel", "the light switch: ends the bonus",
                     ("AMBR_B45_switch.png", 16, 24, 450, 2, 60, 0), (18, 26, 450, 60, 0))
        info.setdefault("mouse", []).append(("B45Vyklyuchatel", ind))
        record("S_B45Lyuk", "", "the open trapdoor", ("AMBR_B45_trapdoor.png", 110, 52, -300, 2, -250, 0))
        record("S_B45Lestnica", "", "the ladder to the loft", ("AMBR_B45_ladder.png", 30, 300, 120, 2, 40, 0))
        portals = [("B45Back14", -300, -250, 90, 44), ("B45Back25", 120, 60, 30, 120)]
    elif stem == "Back_14":
        record("S_B14Shchitok", "", "the fuse box", ("AMBR_B14_fusebox.png", 30, 40, 440, 1, 120, 0))
        portals = [("B14Back45", 0, -330, 28, 28)]
    else:
        record("S_B25Kot", "", "the cat asleep", ("AMBR_B25_cat.png", 48, 36, 380, 2, -250, 0))
        portals = [("B25Back45", 0, -330, 28, 28)]
    for i, puzzle in enumerate(WORKSHOP_PUZZLES):
        if puzzle["room"] != stem:
            continue
        x, z = slots[puzzle["slot"]]
        name = puzzle["name"]
        if puzzle["kind"] == "door":
            record("S_%sDver_%s" % (code, name), "", "the door to %s" % name,
                   ("AMBR_WS_door.png", DOOR_HALF[0], DOOR_HALF[1], x, 1, z, 0))
            portals.append((name, x, z, DOOR_HALF[0], DOOR_HALF[1]))
        else:
            ind = record(name, "TR_" + name, "the cabinet of %s" % name,
                         ("AMBR_WS_cabinet.png", CABINET_HALF[0], CABINET_HALF[1], x, 1, z, 0),
                         (CABINET_HALF[0], CABINET_HALF[1], x, z, 0))
            info.setdefault("region", []).append((name, ind))
    for name, x, z, hw, hh in portals:
        arrow = "TPO_" + name
        ind = record(arrow, arrow, "the way through %s" % name, (ARROW, 28, 28, x, 5, z, 0), (hw, hh, x, z, 0))
        info.setdefault("portal", []).append((name, ind))
        record("", "TPOC_" + name, "its camera target", None, (10, 10, x, z + 20, 0))
    return records, info, models, meshes


ROOM_TITLES = {
    "Back_45": "Greta's Workshop: the hall, its board a lamp for every puzzle",
    "Back_14": "Greta's Workshop: the cellar under the hall",
    "Back_25": "Greta's Workshop: the loft over the hall",
}


def room_scene_xml(stem, records, info):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- %s." % ROOM_TITLES[stem],
             "     Written by tools/make_puzzles.py from its WORKSHOP_ROOMS and",
             "     WORKSHOP_PUZZLES: change those and run it again rather than editing",
             "     this file. Objects are drawn in this order; Info counts them from 0. -->",
             '<Level FileRender="Data\\Level\\%s.qrnm" FileTriangle="Data\\Level\\%s.qrnt">' % (stem, stem),
             "  <RenderObject>"]
    for i, (name, mesh, note) in enumerate(records):
        attrs = ('NameModel="%s" ' % name if name else "") + ('TriangleModel="%s"' % mesh if mesh else "")
        lines.append("    <Object %s/>  <!-- %d: %s -->" % (attrs.strip(), i, note))
    lines.append("  </RenderObject>")
    lines.append("  <Info>")
    for kind in ("mouse", "region", "portal"):
        for name, ind in info.get(kind, []):
            lines.append('    <%s><Object Name="%s" ind="%d"/></%s>' % (kind, name, ind, kind))
    lines.append("  </Info>")
    lines.append("</Level>")
    return "\n".join(lines) + "\n"


def write_workshop(out):
    textures = os.path.join(out, "Data", "Textures")
    for name, (w, h, pixel) in WORKSHOP_TEXTURES.items():
        write_png(os.path.join(textures, name), w, h, pixel)
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    for stem, _, _, _ in WORKSHOP_ROOMS:
        records, info, models, meshes = room_layout(stem)
        b, t = _layered_scene(models, meshes)
        b.save_binary(os.path.join(level, stem + ".qrnm"))
        t.save_binary(os.path.join(level, stem + ".qrnt"))
        with open(os.path.join(level, stem + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(room_scene_xml(stem, records, info))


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
    colour = _mix((52, 58, 66, 255), (82, 90, 100, 255), _smooth(x, y, 12, 151))
    if near < 10:
        colour = _mix(colour, (26, 28, 32, 255), 1 - near / 10)
    return colour


def _segment_distance(x, z, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / float(dx * dx + dz * dz)))
    return math.hypot(x - ax - t * dx, z - az - t * dz)


def stone_picture(number, marker):
    """Stone `number` (a round pebble with its number), or the place it
    belongs on (`marker`: a pale ring with the number)."""
    word = str(number)

    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 31:
            return CLEAR
        digit = _digit_at(word, x, y, 24, 19, 5)
        if marker:
            return (230, 230, 220, 255) if d > 26 or digit else CLEAR
        if digit:
            return (250, 236, 200, 255)
        return _mix((150, 140, 126, 255), (70, 64, 58, 255), d / 31 * 0.8 + 0.2 * _smooth(x, y, 8, 160 + number))
    return pixel


def write_sliding_stones(out):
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
    info = way_back_to_loft("B49", 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_49_MG10", "the sliding stones, behind a door in the loft",
                       "write_sliding_stones", records, models, meshes, info)


def way_back_to_loft(code, depth, records, models, meshes):
    """The arrow at the bottom of a loft puzzle's scene, its portal
    "<code>Back25" (drawn at `depth`) and camera target; its Info line."""
    portal = len(records)
    records.append(("TPO_%sBack25" % code, "TPO_%sBack25" % code, "the way back to the loft"))
    models.append(("TPO_%sBack25" % code, ARROW, 28, 28, 0, depth, -330, 0))
    meshes.append(("TPO_%sBack25" % code, 28, 28, 0, -330, 0))
    records.append(("", "TPOC_%sBack25" % code, "its camera target"))
    meshes.append(("TPOC_%sBack25" % code, 10, 10, 0, -310, 0))
    return '    <portal><Object Name="%sBack25" ind="%d"/></portal>' % (code, portal)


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
    colour = _mix((96, 66, 40, 255), (140, 100, 64, 255), 0.3 + 0.4 * _smooth(x, y, 10, 171))
    if abs(wx) < 34 and -184 < wz < 184:
        colour = _mix(colour, (40, 28, 20, 255), 0.6)
    for s, (sx, sz) in enumerate(ROW_SLOTS):
        if _digit_at(str(s + 1), x, y, int((sx + 60 + 300) * w / 600), int((220 - sz - 10) * h / 440), 3):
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
        if _digit_at(word, x, y, 24, 19, 5):
            return (60, 40, 20, 255)
        return _mix((230, 196, 110, 255), BRASS_DARK, d / 31)
    return pixel


def write_six_chip_row(out):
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
                       "write_six_chip_row", records, models, meshes)


def write_puzzle_scene(out, folder, stem, title, writer, records, models, meshes, info=None, rings=()):
    """A puzzle's scene in "Data/<folder>": its model and hit-mesh files and
    its scene file, records (name, hit mesh, note) in drawing order and the
    Info group lines (or none). `rings` are ring-shaped hit meshes (name,
    inner radius, outer radius, x, z), placed at their centre so that they
    turn about it."""
    level = os.path.join(out, "Data", folder)
    b, t = _layered_scene(models, meshes)
    for name, inner, outer, x, z in rings:
        t.model(name, [_annulus(t, inner, outer)], translation=(x, 5, z))
    b.save_binary(os.path.join(level, stem + ".qrnm"))
    t.save_binary(os.path.join(level, stem + ".qrnt"))
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Greta's Workshop: %s. Written" % title,
             "     by tools/make_puzzles.py (%s). -->" % writer,
             '<Level FileRender="Data\\%s\\%s.qrnm" FileTriangle="Data\\%s\\%s.qrnt">' % (folder, stem, folder, stem),
             "  <RenderObject>"]
    for i, (name, mesh, note) in enumerate(records):
        attrs = ('NameModel="%s" ' % name if name else "") + ('TriangleModel="%s"' % mesh if mesh else "")
        lines.append("    <Object %s/>  <!-- %d: %s -->" % (attrs.strip(), i, note))
    lines.append("  </RenderObject>")
    if info:
        lines += ["  <Info>", info, "  </Info>"]
    lines.append("</Level>")
    with open(os.path.join(level, stem + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def _annulus(builder, inner, outer, sides=48):
    positions, indices = [], []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        positions += [(inner * math.cos(a), 0.0, inner * math.sin(a)), (outer * math.cos(a), 0.0, outer * math.sin(a))]
        j = (i + 1) % sides
        indices += [2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j]
    return builder.triangles(positions, indices)


# --- The three-ring dial ("Data/Level/Back_41_MG2.xml"), behind a loft door ----------
# Three brass rings about (0, 49), ring 1 innermost, each with twenty notches
# and one bright mark; the dial is set when every mark stands under the
# pointer at the top. The script (CLevel_41_MG2) turns ring n from its
# drawn facing to its start angle; RING_DIAL_ANSWER (Scripts/RingDialAnswer.h)
# is the angle it must be turned back to, so the mark is drawn that far
# clockwise of the top.
DIAL_CENTRE = (0, 49)
DIAL_RINGS = [(60, 130), (130, 200), (200, 270)]  # inner, outer radius of ring 1..3
RING_DIAL_ANSWER = [-14 * math.pi / 10, -5 * math.pi / 10, 0.0]


def pointer_plate(centre, outer):
    """A dark plate with a brass pointer over the top of rings about
    `centre` whose outermost ends at `outer`."""
    def pixel(x, y, w=256, h=192):
        wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
        dx, dz = wx - centre[0], wz - centre[1]
        if outer + 2 < dz < outer + 40 and abs(dx) < (outer + 40 - dz) * 0.5:
            return (240, 200, 90, 255)
        return _mix((34, 30, 28, 255), (60, 52, 46, 255), _smooth(x, y, 14, 181))
    return pixel


def turning_ring(inner, outer, mark, shade):
    """A brass band from `inner` to `outer` with twenty notches and a bright
    mark at the angle `mark` (counterclockwise from the right); `shade`
    from 0 (light) to 1 (dark)."""
    def pixel(x, y, w=256, h=256):
        dx, dz = (x + 0.5 - w / 2) * 2 * outer / w, (h / 2 - y - 0.5) * 2 * outer / h
        r = math.hypot(dx, dz)
        if r < inner + 2 or r > outer - 2:
            return CLEAR
        a = math.atan2(dz, dx)
        off = math.atan2(math.sin(a - mark), math.cos(a - mark))
        if abs(off) * r < 9 and r > inner + 8:
            return (255, 244, 170, 255)
        notch = (a / (math.pi / 10)) % 1.0
        if min(notch, 1 - notch) * (math.pi / 10) * r < 2 and r > outer - 20:
            return (40, 30, 20, 255)
        return _mix((200, 150, 70, 255), (110, 78, 40, 255), min(1.0, shade + 0.2 * _smooth(x, y, 9, 190)))
    return pixel


def turning_parts(bands, centre, name, mesh, picture, note, records, models):
    """Concentric turning parts about `centre`, one per (inner, outer) of
    `bands`, named from 1 by the patterns; their ring-shaped hit meshes for
    write_puzzle_scene."""
    cx, cz = centre
    rings = []
    for n, (inner, outer) in enumerate(bands):
        records.append((name % (n + 1), mesh % (n + 1), note(n)))
        models.append((name % (n + 1), picture % (n + 1), outer, outer, cx, 1, cz, 0))
        rings.append((mesh % (n + 1), inner, outer, cx, cz))
    return rings


def dial_ring(n):
    """Ring n (0 innermost), its mark that far clockwise of the top."""
    inner, outer = DIAL_RINGS[n]
    return turning_ring(inner, outer, math.pi / 2 - RING_DIAL_ANSWER[n], 0.25 + 0.35 * n)


def write_ring_dial(out):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B41MG2_back.png"), 256, 192, pointer_plate(DIAL_CENTRE, DIAL_RINGS[-1][1]))
    for n in range(3):
        write_png(os.path.join(textures, "AMBR_B41MG2_ring_%d.png" % (n + 1)), 256, 256, dial_ring(n))
    records = [("S_Back", "TS_Back", "the plate and its pointer")]
    models = [("S_Back", "AMBR_B41MG2_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    rings = turning_parts(DIAL_RINGS, DIAL_CENTRE, "A_krutilka_%02d", "T_krutilka_%02d", "AMBR_B41MG2_ring_%d.png",
                          lambda n: "ring %d" % (n + 1), records, models)
    info = way_back_to_loft("B41", 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_41_MG2", "the three-ring dial, behind a door in the loft",
                       "write_ring_dial", records, models, meshes, info, rings)


# --- The six discs ("Data/Level/Back_03_MG1.xml"), behind a loft door -------------
# Six concentric discs about (2, 59), disc 1 innermost, each with its bright
# mark at the top: set, the marks make one line under the pointer. The
# script (CLevel_3_MG1) turns them away at the start; a disc stays put once
# its mark is home and it is an end disc or beside one already set.
DISCS_CENTRE = (2, 59)
DISCS = [(30 + 42 * i, 72 + 42 * i) for i in range(6)]  # inner, outer radius of disc 1..6


def write_six_discs(out):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B03MG1_back.png"), 256, 192, pointer_plate(DISCS_CENTRE, DISCS[-1][1]))
    for n, (inner, outer) in enumerate(DISCS):
        write_png(os.path.join(textures, "AMBR_B03MG1_disc_%d.png" % (n + 1)), 256, 256,
                  turning_ring(inner, outer, math.pi / 2, 0.9 - 0.15 * n))
    records = [("S_Back", "TS_Back", "the plate and its pointer")]
    models = [("S_Back", "AMBR_B03MG1_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    rings = turning_parts(DISCS, DISCS_CENTRE, "S_Kryg_%02d", "T_Kryg_%02d", "AMBR_B03MG1_disc_%d.png",
                          lambda n: "disc %d" % (n + 1) + (": the script draws all six here" if n == 0 else ""),
                          records, models)
    info = way_back_to_loft("B03", 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_03_MG1", "the six discs, behind a door in the loft",
                       "write_six_discs", records, models, meshes, info, rings)


# --- The planets ("Data/Level/Back_33_MG11.xml"), behind a loft door --------------
# Three planets on orbits about (-6, 67); dragging one carries another
# along. The script (CLevel_33_MG11) puts them on their start places; each
# belongs on the faint ring drawn on its orbit below the centre.
ORBIT_CENTRE = (-6, 67)
PLANETS = [  # object, hit mesh, selection, start (x, depth, z), target (x, z), colour
    ("S_Ypiter", "T_Ypiter", "S_SelYpiter", (144.70834, 1, 207.44212), (-5, -139), (214, 160, 96, 255)),
    ("S_Ambr", "T_Ambr", "S_SelAmbr", (-102.5411, 3, 168.40914), (-4, -73), (240, 180, 40, 255)),
    ("S_Venera", "T_Venera", "S_SelVenera", (-48.895287, 5, 0.62989753), (-4, -12), (230, 220, 200, 255)),
]
PLANET_HALF = 20


def orbits_back(x, y, w=256, h=192):
    """Night sky with the three orbits and a faint ring at each target."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    colour = _mix((10, 14, 30, 255), (24, 30, 56, 255), _smooth(x, y, 16, 201))
    if _noise(x, y, 211) > 0.985:
        colour = (220, 220, 240, 255)
    for _, _, _, _, (tx, tz), _ in PLANETS:
        radius = math.hypot(tx - ORBIT_CENTRE[0], tz - ORBIT_CENTRE[1])
        if abs(math.hypot(wx - ORBIT_CENTRE[0], wz - ORBIT_CENTRE[1]) - radius) < 2.5:
            colour = _mix(colour, (120, 130, 170, 255), 0.7)
        if abs(math.hypot(wx - tx, wz - tz) - PLANET_HALF) < 3:
            colour = _mix(colour, (200, 210, 255, 255), 0.6)
    return colour


def planet_picture(colour, selection):
    """A round planet of `colour`, or its selection (a bright ring)."""
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if selection:
            return (255, 250, 200, 230) if 27 < d < 31 else CLEAR
        if d > 26:
            return CLEAR
        return _mix(colour, (20, 20, 30, 255), max(0.0, (x + y - 40) / 100) + 0.15 * _smooth(x, y, 6, 221))
    return pixel


def write_planets(out):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B33MG11_back.png"), 256, 192, orbits_back)
    write_png(os.path.join(textures, "AMBR_B33MG11_sel.png"), 64, 64, planet_picture(None, True))
    records = [("S_Back", "TS_Back", "the sky, its orbits and the target rings")]
    models = [("S_Back", "AMBR_B33MG11_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for n, (name, mesh, sel, (x, depth, z), _, colour) in enumerate(PLANETS):
        picture = "AMBR_B33MG11_planet_%d.png" % (n + 1)
        write_png(os.path.join(textures, picture), 64, 64, planet_picture(colour, False))
        records.append((name, mesh, "planet %d, placed by the script" % (n + 1)))
        models.append((name, picture, PLANET_HALF + 4, PLANET_HALF + 4, x, depth, z, 0))
        meshes.append((mesh, PLANET_HALF, PLANET_HALF, x, z, 0))
        records.append((sel, "", "its selection"))
        models.append((sel, "AMBR_B33MG11_sel.png", PLANET_HALF + 4, PLANET_HALF + 4, x, depth + 1, z, 0))
    info = way_back_to_loft("B33", 8, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_33_MG11", "the planets, behind a door in the loft",
                       "write_planets", records, models, meshes, info)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    write_minigame_window(out)
    write_workshop(out)
    write_sliding_stones(out)
    write_six_chip_row(out)
    write_ring_dial(out)
    write_six_discs(out)
    write_planets(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
