"""Greta's Workshop: the bonus chapter's three rooms where the puzzles hang,
and the chapter's episode file.

Three rooms, each a level with a wall of slots: the hall "Back_45.xml" (the
puzzle board with a lamp for every puzzle, the light switch, the trapdoor
down to the cellar, the ladder up to the loft), the cellar "Back_14.xml" and
the loft "Back_25.xml" (each with the way back to the hall). A puzzle hangs
on a slot of its room: a mini-game behind a door (a "mouse" task whose click
goes into its scene),
a close-up in a cabinet (a region).

WORKSHOP_PUZZLES is the whole plan: every puzzle's room, slot, door or
cabinet and the module of tools/puzzles/ that draws its scene. A puzzle
whose module is not there yet is not hung: its slot is drawn free, and
neither its lamp nor anything of it is in the episode. A module gives
`write(out, place)` (its scene files) and `EPISODE` (its part of the
episode, see episode()). From the plan this module writes the rooms'
scenes and "DataLoc/Episodes/Workshop.xml" whole; docs/formats.md, "Greta's
Workshop", is the recipe.
"""

import importlib
import math
import os

from .common import *  # noqa: F401,F403


def _grid(rows, columns=6, left=-440, step=104):
    return [(left + step * c, z) for z in rows for c in range(columns)]


# Each room: scene stem, object code, word on the board, its wall's slots
# (centre x, z of a door or cabinet; numbered from 0, left to right, top row
# first).
WORKSHOP_ROOMS = [
    ("Back_45", "B45", "HALL", _grid([232, 62, -108])),
    ("Back_14", "B14", "CELLAR", _grid([150, -60])),
    ("Back_25", "B25", "LOFT", _grid([150, -60])),
]
DOOR_HALF = (40, 70)      # half width, half height of a door
CABINET_HALF = (40, 52)   # of a cabinet


class Place:
    """Where a puzzle hangs: `room` ("Back_45"), `slot`, `kind` ("door" or
    "cabinet"), `name` (the door's mouse task, or the cabinet's region object),
    `scene` (its scene file's stem), `module` (its generator in
    tools/puzzles/), `lamp` (its lamp's number on the board, from 1)."""

    def __init__(self, room, slot, kind, name, scene, module, counted=True):
        assert room in ROOM_CODES, room
        assert kind in ("door", "cabinet"), kind
        self.room, self.slot, self.kind, self.name, self.scene, self.module = room, slot, kind, name, scene, module
        self.lamp = 0
        # A puzzle counts: its room's End waits for it and the switch too.
        # A close-up of the room's own (no puzzle) lights its lamp only.
        self.counted = counted

    @property
    def code(self):
        return ROOM_CODES[self.room]

    @property
    def file(self):
        return self.scene + ".xml"

    @property
    def way_back(self):
        """A mini-game's portal back to its room ("B49Back25")."""
        digits = self.scene.split("_")[1].replace("-", "_")
        return "B%sBack%s" % (digits, self.room.split("_")[1])

    @property
    def task(self):
        """The room's task the puzzle's completion deletes."""
        return "mouse" if self.kind == "door" else "region"


def hang(room, slot, kind, name, scene, module, counted=True):
    return Place(room, slot, kind, name, scene, module, counted)


# Every puzzle of the Workshop, in the order of their lamps (01 first).
WORKSHOP_PUZZLES = [
    # the hall: eight doors, eight cabinets
    hang("Back_45", 0, "door", "B45Back17MG3", "Back_17_MG3", "swap_fasteners"),
    hang("Back_45", 1, "door", "B45Back29MG10", "Back_29_MG10", "swap_blocks"),
    hang("Back_45", 2, "door", "B45Back45MG3", "Back_45_MG3", "swap_harbour_1"),
    hang("Back_45", 3, "door", "B45Back45MG4", "Back_45_MG4", "swap_harbour_2"),
    hang("Back_45", 4, "door", "B45Back45MG8", "Back_45_MG8", "swap_harbour_3"),
    hang("Back_45", 5, "door", "B45Back9MG2", "Back_9_MG2", "wires"),
    hang("Back_45", 6, "door", "B45Back19MG4", "Back_19_MG4", "three_dials"),
    hang("Back_45", 7, "door", "B45Back50", "Back_50", "two_rows"),
    hang("Back_45", 8, "cabinet", "B45Shkaf_1", "Back_44_reg_5", "six_chip_row"),
    hang("Back_45", 9, "cabinet", "B45Shkaf_2", "Back_7_reg_5", "symbol_lock_1"),
    hang("Back_45", 10, "cabinet", "B45Shkaf_3", "Back_44_reg_4", "symbol_lock_2"),
    hang("Back_45", 11, "cabinet", "B45Shkaf_4", "Back_26_reg_1", "toggle_panel"),
    hang("Back_45", 12, "cabinet", "B45Shkaf_5", "Back_1-1_reg_1", "cube_lock"),
    hang("Back_45", 13, "cabinet", "B45Shkaf_6", "Back_42_reg_1", "globe_1"),
    hang("Back_45", 14, "cabinet", "B45Shkaf_7", "Back_42_reg_2", "globe_2"),
    hang("Back_45", 15, "cabinet", "B45Shkaf_8", "Back_9_reg_4", "magnet", counted=False),  # no puzzle
    # the cellar: eight doors, three cabinets
    hang("Back_14", 0, "door", "B14Back24MG5", "Back_24_MG5", "mechanism"),
    hang("Back_14", 1, "door", "B14Back29MG2", "Back_29_MG2", "sliding_blocks"),
    hang("Back_14", 2, "door", "B14Back51MG11", "Back_51_MG11", "latch_box"),
    hang("Back_14", 3, "door", "B14Back46_1", "Back_46-1", "stone_field"),
    hang("Back_14", 4, "door", "B14Back47MG7", "Back_47_MG7", "weights"),
    hang("Back_14", 5, "door", "B14Back18MG7", "Back_18_MG_7", "asteroids"),
    hang("Back_14", 6, "door", "B14Back10MG9", "Back_10_MG9", "radar"),
    hang("Back_14", 7, "door", "B14Back41_1", "Back_41-1", "generator"),
    hang("Back_14", 8, "cabinet", "B14Shkaf_1", "Back_9_reg_2", "bolts"),
    hang("Back_14", 9, "cabinet", "B14Shkaf_2", "Back_54_reg_3", "arm"),
    hang("Back_14", 10, "cabinet", "B14Shkaf_3", "Back_17_reg_1", "clock", counted=False),  # no puzzle
    # the loft: nine doors, two cabinets
    hang("Back_25", 0, "door", "B25Back49MG10", "Back_49_MG10", "sliding_stones"),
    hang("Back_25", 1, "door", "B25Back41MG2", "Back_41_MG2", "ring_dial"),
    hang("Back_25", 2, "door", "B25Back03MG1", "Back_03_MG1", "six_discs"),
    hang("Back_25", 3, "door", "B25Back33MG11", "Back_33_MG11", "planets"),
    hang("Back_25", 4, "door", "B25Back54MG15", "Back_54_MG15", "symbol_rings"),
    hang("Back_25", 5, "door", "B25Back43MG14", "Back_43_MG14", "wheels"),
    hang("Back_25", 6, "door", "B25Back48MG16", "Back_48_MG16", "pyramids"),
    hang("Back_25", 7, "door", "B25Back15MG14", "Back_15_MG_14", "memory"),
    hang("Back_25", 8, "door", "B25Back27MG8", "Back_27_MG8", "constellation"),
    hang("Back_25", 9, "cabinet", "B25Shkaf_1", "Back_28_reg_1", "jumper_1"),
    hang("Back_25", 10, "cabinet", "B25Shkaf_2", "Back_28_reg_2", "jumper_2"),
]
for _number, _place in enumerate(WORKSHOP_PUZZLES, 1):
    _place.lamp = _number


def hung_puzzles():
    """The puzzles of the plan whose module is there, each with the module
    loaded (`place.generator`)."""
    here = os.path.dirname(os.path.abspath(__file__))
    hung = []
    for place in WORKSHOP_PUZZLES:
        if os.path.exists(os.path.join(here, place.module + ".py")):
            place.generator = importlib.import_module("puzzles." + place.module)
            hung.append(place)
    return hung


def lamp_name(place, lit):
    return ("B45Lampa_%02d" if lit else "S_B45Lampa_%02d") % place.lamp


def hall_back(x, y, w=256, h=192):
    """The hall: plank walls under a beam, a window with the night outside,
    a floor of boards; warm lamplight from the board's side."""
    if y < 12:
        return blend((50, 34, 24, 255), (90, 64, 42, 255), pixel_noise(x // 4, y, 101))  # the beam
    if y < 128:
        colour = _wood(x, y, 102)
        # The window, on the bare wall right of the ladder and under the
        # board: a door on it would show its glass at the door's edges.
        if 189 <= x < 213 and 70 <= y < 98:
            if x in (189, 201, 212) or y in (70, 84, 97):
                colour = (70, 50, 34, 255)
            else:
                colour = blend((14, 20, 44, 255), (30, 40, 70, 255), (y - 70) / 28)
                if pixel_noise(x, y, 103) > 0.985:
                    colour = (230, 230, 200, 255)
        if 124 <= y < 128:
            colour = (48, 32, 22, 255)  # the skirting board
    else:
        depth = (y - 128) / (h - 128)
        row = int(4200.0 / (y - 100))
        colour = blend((72, 52, 36, 255), (122, 90, 60, 255), 0.3 + 0.4 * pixel_noise(row, x // 40, 104) + 0.2 * depth)
        if int(4200.0 / (y - 100) * 4) % 4 == 0:
            colour = blend(colour, (36, 24, 16, 255), 0.5)
    light = max(0.0, 1.0 - math.hypot((x - 200) / 170, (y - 60) / 120))
    return blend(colour, (255, 210, 140, 255), light * 0.18)


def cellar_back(x, y, w=256, h=192):
    """The cellar: stone walls, a low vault, a beaten earth floor."""
    if y < 132:
        row = y // 14
        shift = 12 if row % 2 else 0
        col = (x + shift) // 24
        joint = y % 14 == 0 or (x + shift) % 24 == 0
        stone = blend((70, 70, 76, 255), (112, 108, 104, 255), pixel_noise(col, row, 111) * 0.7 + 0.2 * smooth_value(x, y, 6, 112))
        colour = (36, 34, 36, 255) if joint else stone
        arch = (y - 10) < 30 * ((x - 128) / 128) ** 2
        if arch:
            colour = (20, 18, 20, 255)
    else:
        colour = blend((60, 48, 36, 255), (92, 74, 54, 255), smooth_value(x, y, 8, 113))
    light = max(0.0, 1.0 - math.hypot((x - 128) / 160, (y - 80) / 110))
    return blend(blend(colour, (0, 0, 0, 255), 0.35), (240, 200, 140, 255), light * 0.22)


def loft_back(x, y, w=256, h=192):
    """The loft: the roof's slopes meeting at the ridge, rafters, a round
    window at the gable, boards underfoot."""
    slope = abs(x - 128) * 0.55
    if y < 20 + slope * 0.0 and y < 110 - (128 - abs(x - 128)) * 0.7:
        return (24, 18, 14, 255)
    if y < 136:
        colour = _wood(y, x, 121, dark=(70, 50, 34, 255), lit=(136, 100, 66, 255), plank=16)
        if abs(x - 128) % 48 < 5:
            colour = blend(colour, (40, 28, 20, 255), 0.7)  # rafters
        if inside_ellipse(x, y, 200, 52, 20, 20):  # right of the slots' grid
            if inside_ellipse(x, y, 200, 52, 16, 16):
                colour = blend((40, 60, 110, 255), (90, 120, 170, 255), (y - 36) / 32)
                if abs(x - 200) < 1 or abs(y - 52) < 1:
                    colour = (60, 44, 30, 255)
            else:
                colour = (80, 58, 40, 255)
    else:
        colour = _wood(x, y, 122, dark=(84, 62, 42, 255), lit=(140, 106, 72, 255), plank=22)
    light = max(0.0, 1.0 - math.hypot((x - 200) / 150, (y - 52) / 130))
    return blend(colour, (200, 210, 255, 255), light * 0.12)


def slot_mark(x, y, w=64, h=96):
    """An empty place on the wall: a bare hanging rail at its top, and the
    bare wall under it. (A paler patch, and then two pegs at the height of
    a cabinet's knobs, read as the ghost of a cabinet.)"""
    if 12 <= x < 52 and 4 <= y < 8:
        if y == 4:
            return (232, 196, 110, 255)
        return BRASS if y < 7 else (92, 68, 30, 255)
    if (abs(x - 16) < 2 or abs(x - 48) < 2) and 8 <= y < 11:
        return (60, 44, 30, 255)  # the rail's brackets
    return CLEAR


def door_picture(x, y, w=64, h=128):
    """A small door in its frame: planks, iron bands, a ring handle."""
    if x < 4 or x >= w - 4 or y < 4:
        return (50, 34, 24, 255)
    colour = _wood(x, y, 131, dark=(84, 56, 34, 255), lit=(136, 96, 58, 255), plank=12)
    if 20 <= y < 26 or 100 <= y < 106:
        colour = (44, 44, 50, 255)
    if inside_ellipse(x, y, 48, 66, 5, 5) and not inside_ellipse(x, y, 48, 66, 3, 3):
        colour = BRASS
    return colour


def cabinet_picture(x, y, w=64, h=80):
    """A wall cabinet with two doors and brass knobs."""
    if x < 3 or x >= w - 3 or y < 3 or y >= h - 3:
        return (56, 38, 26, 255)
    if abs(x - 32) < 1:
        return (30, 20, 14, 255)
    if inside_ellipse(x, y, 27, 40, 2, 2) or inside_ellipse(x, y, 37, 40, 2, 2):
        return BRASS
    return blend((96, 66, 40, 255), (140, 100, 64, 255), 0.3 + 0.4 * smooth_value(x, y, 8, 141))


def board_picture(x, y, w=192, h=128):
    """The puzzle board: cork in a frame, a column for each room headed by
    its name (the lamps are models placed over it)."""
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return blend((70, 48, 30, 255), (110, 78, 50, 255), pixel_noise(x // 3, y // 3, 151))
    colour = blend((150, 110, 70, 255), (186, 146, 100, 255), pixel_noise(x, y, 152))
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
            return blend((255, 250, 210, 255), (255, 190, 60, 255), d / 7.5)
        return blend((90, 84, 70, 255), (40, 36, 30, 255), d / 7.5)
    return pixel


def switch_picture(x, y, w=32, h=48):
    """The light switch: a brass plate with a black toggle, up (on)."""
    if 2 <= x < 30 and 2 <= y < 46:
        if 12 <= x < 20 and 10 <= y < 24:
            return (24, 24, 26, 255)
        if 12 <= x < 20 and 24 <= y < 36:
            return (60, 60, 64, 255)
        return blend(BRASS, BRASS_DARK, abs(x - 16) / 16)
    return CLEAR


def trapdoor_picture(x, y, w=128, h=64):
    """The trapdoor in the floor, open: the dark stairs down."""
    if inside_ellipse(x, y, 64, 32, 62, 30):
        if inside_ellipse(x, y, 64, 34, 54, 24):
            step = (y - 10) // 8
            return blend((10, 8, 8, 255), (60, 44, 30, 255), max(0.0, (6 - step) / 8) * (0.4 + 0.2 * (y % 8 < 2)))
        return (70, 50, 34, 255)
    return CLEAR


def ladder_picture(x, y, w=48, h=256):
    if 6 <= x < 12 or 36 <= x < 42:
        return blend((120, 86, 52, 255), (80, 56, 34, 255), pixel_noise(x, y // 6, 161))
    if 12 <= x < 36 and y % 24 < 5:
        return (110, 80, 50, 255)
    return CLEAR


def glow_mask(x, y, w=128, h=96):
    """The lamplight over the whole hall: warm and clear in the middle,
    darkening toward the edges. The hall's script sways it a little after
    the cursor (CLevel_45), so it reaches past the picture's edges."""
    d = math.hypot((x - 63.5) / 64, (y - 47.5) / 48)
    if d < 0.5:
        return (255, 200, 120, int(255 * 0.12 * (1 - d / 0.5)))
    dark = min(1.0, (d - 0.5) / 0.6) ** 1.5
    return (24, 14, 8, int(255 * 0.6 * dark))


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
    if inside_ellipse(x, y, 30, 30, 26, 15) or inside_ellipse(x, y, 50, 22, 10, 9):
        if abs(x - 46) < 3 and 12 <= y < 16 or abs(x - 54) < 3 and 12 <= y < 16:
            return (60, 60, 64, 255)
        return blend((120, 120, 126, 255), (80, 80, 86, 255), pixel_noise(x // 2, y // 3, 171))
    if (inside_ellipse(x, y, 45, 13, 3, 4) or inside_ellipse(x, y, 55, 13, 3, 4)):
        return (110, 110, 116, 255)
    return CLEAR


def sparks_picture(x, y, w=64, h=64):
    """A spray of sparks from a loose fuse: white-hot rays fading to blue."""
    dx, dy = x - 31.5, y - 31.5
    d = math.hypot(dx, dy) / 32
    if d > 1:
        return CLEAR
    ray = abs(math.sin(5 * math.atan2(dy, dx) + 0.7)) ** 12
    core = max(0.0, 1 - d * 4)
    alpha = min(1.0, core + ray * (1 - d) * 1.4)
    return blend((140, 190, 255, int(255 * alpha)), (255, 255, 230, int(255 * alpha)), min(1.0, core * 2 + ray * 0.5))


def lift_gate_picture(x, y, w=64, h=128):
    """The lift's gate in the wall: an iron frame, a folding lattice and a
    brass call button on the right."""
    if x < 5 or x >= w - 5 or y < 5:
        return (40, 40, 46, 255)
    if inside_ellipse(x, y, w - 11, 60, 3, 3):
        return BRASS
    if x >= w - 16:
        return (60, 58, 60, 255)
    if (x + y) % 12 < 2 or (x - y) % 12 < 2:
        return (96, 96, 104, 255)
    return blend((14, 12, 12, 255), (40, 32, 26, 255), y / h)


def lift_back(x, y, w=256, h=192):
    """Inside the lift's cabin: riveted iron walls round the shaft's window
    (where the clips play), a floor of chequer plate."""
    if 30 <= x < 228 and 16 <= y < 112:
        return (8, 8, 10, 255)  # the window onto the shaft, under the clips
    if y >= 150:
        return _tread_plate(x, y)
    colour = blend((70, 66, 62, 255), (104, 98, 90, 255), smooth_value(x, y, 10, 191))
    if (x % 32 in (3, 4) and y % 24 in (3, 4)) or y in (14, 15, 112, 113):
        colour = (40, 38, 36, 255)
    return colour


def _tread_plate(x, y):
    """The cabin's floor: steel tread plate, short raised bars in pairs
    turned crosswise to each other, each lit along its upper edge and
    shadowed under its lower one, on a plate worn unevenly and darker
    toward the back."""
    colour = blend((74, 76, 80, 255), (104, 106, 110, 255), 0.3 + 0.5 * smooth_value(x, y, 12, 192))
    colour = blend(colour, (40, 40, 44, 255), max(0.0, (170 - y) / 40) * 0.5)
    cell_x, cell_y = x // 8, (y - 150) // 8
    u, v = x % 8 - 3.5, (y - 150) % 8 - 3.5
    if (cell_x + cell_y) % 2:
        u, v = v, u  # every other bar turned crosswise
    across = (u + v) * 0.7071  # each bar lies along one diagonal of its cell
    along = (u - v) * 0.7071
    if abs(along) < 3.2 and abs(across) < 1.2:
        return (150, 152, 156, 255) if across < -0.3 else (120, 122, 126, 255)
    if abs(along) < 3.2 and 1.2 <= across < 2.2:
        return blend(colour, (30, 30, 34, 255), 0.6)  # its shadow
    return colour


def lift_button_picture(up):
    """A round brass button with an arrow up or down."""
    def pixel(x, y, w=32, h=32):
        d = math.hypot(x - 15.5, y - 15.5)
        if d > 15:
            return CLEAR
        ay = y if not up else 31 - y
        if 8 <= ay < 24 and abs(x - 15.5) < (24 - ay) * 0.6 and ay >= 10:
            return (250, 240, 200, 255)
        return blend(BRASS, BRASS_DARK, d / 15)
    return pixel


def back_sign_picture(x, y, w=128, h=64):
    """The sign over a mini-game's way back: a plank with a curved arrow
    turning back and the word BACK, in cream on dark wood."""
    if x < 2 or x >= w - 2 or y < 4 or y >= h - 4:
        return CLEAR
    if x < 5 or x >= w - 5 or y < 7 or y >= h - 7:
        return (44, 30, 20, 255)  # the plank's dark rim
    cream = (250, 236, 196, 255)
    # the arrow: a half ring from the upper right down round to the lower
    # left, its head pointing left at the bottom
    d = math.hypot(x - 34, y - 32)
    if 10 <= d < 15 and (x >= 34 or y >= 32):
        return cream
    if 28 <= y < 54 and x >= 14 and abs(y - 44) <= (x - 14) * 0.9 and x < 30:
        return cream
    if _glyph_on("BACK", x, y, 58, 25, 2):
        return cream
    return _wood(x, y, 181, dark=(70, 48, 30, 255), lit=(118, 82, 50, 255), plank=256)


def way_sign_picture(word):
    """The sign over a room's way out: the plank of the way back's sign,
    its curved arrow, and the name of the room it leads to."""
    def pixel(x, y, w=160, h=64):
        if x < 2 or x >= w - 2 or y < 4 or y >= h - 4:
            return CLEAR
        if x < 5 or x >= w - 5 or y < 7 or y >= h - 7:
            return (44, 30, 20, 255)
        cream = (250, 236, 196, 255)
        d = math.hypot(x - 34, y - 32)
        if 10 <= d < 15 and (x >= 34 or y >= 32):
            return cream
        if 28 <= y < 54 and x >= 14 and abs(y - 44) <= (x - 14) * 0.9 and x < 30:
            return cream
        if _glyph_on(word, x, y, 56 + (98 - _word_width(word, 2)) // 2, 25, 2):
            return cream
        return _wood(x, y, 182, dark=(70, 48, 30, 255), lit=(118, 82, 50, 255), plank=256)
    return pixel


# The rooms' ways out drawn on their places (a portal's own model is not
# drawn in play): the portal, the picture of its sign.
WAY_SIGNS = {
    "B14Back45": "AMBR_WS_sign_hall.png",
    "B25Back45": "AMBR_WS_sign_hall.png",
    "B16Back13": "AMBR_WS_sign_hall.png",
    "B16Back22": "AMBR_WS_sign_cellar.png",
}
WAY_SIGN_HALF = (75, 30)


def way_sign_name(portal):
    return "S_%sStrelka" % portal


WORKSHOP_TEXTURES = {
    "AMBR_WS_sign_hall.png": (160, 64, way_sign_picture("HALL")),
    "AMBR_WS_sign_cellar.png": (160, 64, way_sign_picture("CELLAR")),
    "AMBR_WS_back_sign.png": (128, 64, back_sign_picture),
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
    "AMBR_WS_glow.png": (128, 96, glow_mask),
    "AMBR_B14_fusebox.png": (48, 64, fusebox_picture),
    "AMBR_B25_cat.png": (64, 48, cat_picture),
    "AMBR_B14_sparks.png": (64, 64, sparks_picture),
    "AMBR_WS_liftgate.png": (64, 128, lift_gate_picture),
    "AMBR_B16_back.png": (256, 192, lift_back),
    "AMBR_B16_up.png": (32, 32, lift_button_picture(True)),
    "AMBR_B16_down.png": (32, 32, lift_button_picture(False)),
    "AMBR_B16_anchor.png": (4, 4, lambda x, y, w=4, h=4: CLEAR),
}

BOARD = (370, 250, 130, 110)  # the hall's board: centre x, z, half width, half height
LAMP_ROWS = 8                 # lamps a column; a room's second column beside its first


def lamp_place(place):
    """Where a puzzle's lamp sits on the board: in its room's column, a row
    for each puzzle of that room in the plan; its number to its right."""
    column = [r[0] for r in WORKSHOP_ROOMS].index(place.room)
    index = sum(1 for p in WORKSHOP_PUZZLES[:place.lamp - 1] if p.room == place.room)
    bx, bz, bw, bh = BOARD
    width = 2 * bw / 3
    return (round(bx - bw + column * width + 14 + (index // LAMP_ROWS) * 37),
            bz + bh - 46 - (index % LAMP_ROWS) * 21)


# A puzzle's number (its lamp's) on a small brass plate: beside its lamp on
# the board, and on its door or cabinet, so that the two match.
NUMBER_HALF = (16, 9)          # on a door or cabinet
BOARD_NUMBER_HALF = (10, 7)    # on the board, beside the lamp (inside the frame)


def number_picture_name(number):
    return "AMBR_WS_num_%02d.png" % number


def number_picture(number):
    text = str(number)

    def pixel(x, y, w=32, h=16):
        if x < 1 or x >= w - 1 or y < 1 or y >= h - 1:
            return CLEAR
        width = len(text) * 8 - 2
        if digit_at(text, x, y, (w - width) // 2, 3, 2):
            return (40, 26, 14, 255)
        if x < 2 or x >= w - 2 or y < 2 or y >= h - 2:
            return BRASS_DARK
        return blend(BRASS, BRASS_DARK, 0.2 + 0.3 * y / h)
    return pixel


WORKSHOP_TEXTURES.update({number_picture_name(n): (32, 16, number_picture(n))
                          for n in range(1, len(WORKSHOP_PUZZLES) + 1)})


def number_name(place):
    return "S_%sNomer_%02d" % (place.code, place.lamp)


def kept_name(place):
    return "S_%sRama_%02d" % (place.code, place.lamp)


def door_lamp_name(place, lit):
    return ("%sFonarik_%02d" if lit else "S_%sFonarik_%02d") % (place.code, place.lamp)


def mark_place(place, x, z):
    """Where the number sits on the door (between its top and its first
    iron band) or the cabinet (over its doors' top)."""
    return (x, z + (DOOR_HALF[1] - 13 if place.kind == "door" else CABINET_HALF[1] - 12))


# Places the lift and other room furniture keep clear of the slots.
HALL_SWITCH = (380, 40)
HALL_TRAPDOOR = (330, -250)
HALL_LADDER = (190, 40)
HALL_LIFT = (-150, -268)        # the lift's gate, under the bottom row of slots
CELLAR_FUSEBOX = (440, 150)     # right of the slots
CELLAR_LIFT = (300, -220)
LOFT_CAT = (-200, -176)         # on the floor, where the loft's view opens zoomed
LOFT_GEAR = (-104, -192)        # the clock's gear, found on the floor by the cat
LIFT_GATE_HALF = (44, 72)
LIFT = "Back_16"                # the lift's scene: no slots, no puzzles


def _clock_hung(hung):
    """Whether the cellar's clock hangs: its gear lies in the loft then."""
    return any(p.scene == "Back_17_reg_1" for p in hung)


def lift_layout():
    """The lift "Back_16.xml" between the hall and the cellar: the cabin's
    walls round a window onto the shaft, where CLevel_16 plays its clips
    "Lift.ogv" (down) and "Lift_B.ogv" (up) on the anchors "A_VideoVniz"
    and "A_VideoVverh" (the one shown says where the cabin stands: at the
    hall, at the cellar); the buttons "A_Vniz_01", "A_Vverh_01" ride it;
    the ways out "PO_B16Back13" (to the hall) and "PO_B16Back22" (to the
    cellar), each answered only at its floor (the class points a hint at
    the other floor's way to the button that goes there)."""
    records, info, models, meshes = [], {}, [], []

    def record(name, mesh, note, model=None, hit=None):
        records.append((name, mesh, note))
        if model:
            models.append((name,) + model)
        if hit:
            meshes.append((mesh,) + hit)
        return len(records) - 1

    record("S_B16Fon", "TS_B16Fon", "the cabin, catches misses", ("AMBR_B16_back.png", 512, 384, 0, 0, 0, 0),
           (512, 384, 0, 0, 0))
    record("A_VideoVniz", "", "the way down's clip, drawn here while the cabin stands at the hall",
           ("AMBR_B16_anchor.png", 2, 2, 10, 1, 124, 0))
    record("A_VideoVverh", "", "the way up's clip, drawn here while the cabin stands at the cellar",
           ("AMBR_B16_anchor.png", 2, 2, 10, 1, 124, 0))
    for name, task, picture, z, note in [("A_Vverh_01", "B16Vverh", "AMBR_B16_up.png", 190, "up to the hall"),
                                         ("A_Vniz_01", "B16Vniz", "AMBR_B16_down.png", 60, "down to the cellar")]:
        ind = record(name, "TM_" + task, "the button " + note, (picture, 26, 26, 458, 2, z, 0), (28, 28, 458, z, 0))
        info.setdefault("mouse", []).append((task, ind))
    for name, x, note in [("B16Back13", -220, "to the hall"), ("B16Back22", 220, "to the cellar")]:
        record(way_sign_name(name), "", "the sign of the way out " + note,
               (WAY_SIGNS[name],) + WAY_SIGN_HALF + (x, 4, -250, 0))
        ind = record("PO_" + name, "TPO_" + name, "the way out " + note, (ARROW, 24, 24, x, 5, -250, 0),
                     (60, 60, x, -250, 0))
        info.setdefault("portal", []).append((name, ind))
        record("", "TPOC_" + name, "its camera target", None, (10, 10, x, -230, 0))
    return records, info, models, meshes


def room_layout(stem, hung):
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
    taken = {p.slot for p in hung if p.room == stem}
    for i, (x, z) in enumerate(slots):
        if i not in taken:
            record("S_%sMesto_%02d" % (code, i + 1), "", "wall slot %d, free" % (i + 1),
                   ("AMBR_WS_slot.png", 24, 36, x, 1, z, 0))
    if stem == "Back_45":
        bx, bz, bw, bh = BOARD
        record("S_B45Doska", "", "the puzzle board", ("AMBR_B45_board.png", bw, bh, bx, 1, bz, 0))
        for place in hung:
            x, z = lamp_place(place)
            record(lamp_name(place, False), "", "lamp %d, dark" % place.lamp,
                   ("AMBR_WS_lamp_off.png", 8, 8, x, 2, z, 0))
            record(lamp_name(place, True), "", "lamp %d, lit when its puzzle is done" % place.lamp,
                   ("AMBR_WS_lamp_on.png", 8, 8, x, 3, z, 0))
            record("S_B45DoskaNomer_%02d" % place.lamp, "", "its number, as on its door or cabinet",
                   (number_picture_name(place.lamp), BOARD_NUMBER_HALF[0], BOARD_NUMBER_HALF[1],
                    x + 19, 2, z, 0))
        sx, sz = HALL_SWITCH
        ind = record("B45Vyklyuchatel", "TM_B45Vyklyuchatel", "the light switch: ends the bonus",
                     ("AMBR_B45_switch.png", 16, 24, sx, 2, sz, 0), (18, 26, sx, sz, 0))
        info.setdefault("mouse", []).append(("B45Vyklyuchatel", ind))
        tx, tz = HALL_TRAPDOOR
        lx, lz = HALL_LADDER
        record("S_B45Lyuk", "", "the open trapdoor", ("AMBR_B45_trapdoor.png", 110, 52, tx, 2, tz, 0))
        record("S_B45Lestnica", "", "the ladder to the loft", ("AMBR_B45_ladder.png", 30, 300, lx, 2, lz, 0))
        portals = [("B45Back14", tx, tz, 90, 44), ("B45Back25", lx, lz + 20, 30, 120)]
        gx, gz = HALL_LIFT
        record("S_B45Lift", "", "the lift's gate, down to the cellar",
               ("AMBR_WS_liftgate.png", LIFT_GATE_HALF[0], LIFT_GATE_HALF[1], gx, 1, gz, 0))
        portals.append(("B45Back16", gx, gz, LIFT_GATE_HALF[0], LIFT_GATE_HALF[1]))
    elif stem == "Back_14":
        fx, fz = CELLAR_FUSEBOX
        record("S_B14Shchitok", "", "the fuse box", ("AMBR_B14_fusebox.png", 30, 40, fx, 1, fz, 0))
        record("S_B14Iskry", "", "its sparks, shown in bursts by a_start_iskry_B14",
               ("AMBR_B14_sparks.png", 44, 44, fx - 6, 2, fz - 14, 0))
        gx, gz = CELLAR_LIFT
        record("S_B14Lift", "", "the lift's gate, up to the hall",
               ("AMBR_WS_liftgate.png", LIFT_GATE_HALF[0], LIFT_GATE_HALF[1], gx, 1, gz, 0))
        portals = [("B14Back45", 0, -330, 28, 28), ("B14Back16", gx, gz, LIFT_GATE_HALF[0], LIFT_GATE_HALF[1])]
    else:
        cx, cz = LOFT_CAT
        ind = record("S_B25Kot", "TM_B25Kot", "the cat asleep: a click moves the view out from it",
                     ("AMBR_B25_cat.png", 44, 33, cx, 2, cz, 0), (44, 33, cx, cz, 0))
        info.setdefault("mouse", []).append(("B25Kot", ind))
        if _clock_hung(hung):  # its picture is the clock's (tools/puzzles/clock.py)
            gx, gz = LOFT_GEAR
            ind = record("B25Shesternya", "TF_B25Shesternya", "the clock's gear, to find",
                         ("AMBR_B25_gear.png", 22, 22, gx, 2, gz, 0), (24, 24, gx, gz, 0))
            info.setdefault("find", []).append(("B25Shesternya", ind))
        portals = [("B25Back45", 0, -330, 28, 28)]
    for place in hung:
        if place.room != stem:
            continue
        for item in getattr(place.generator, "ROOM_OBJECTS", []):
            (x, z), (hw, hh), (tw, th) = item["at"], item["half"], item["hit_half"]
            mesh = "T%s_%s" % (item["kind"][0].upper(), item["name"])
            ind = record(item["name"], mesh, "%s's %s object %s" % (place.scene, item["kind"], item["name"]),
                         (item["picture"], hw, hh, x, item["depth"], z, 0), (tw, th, x, z, 0))
            info.setdefault(item["kind"], []).append((item["name"], ind))
        x, z = slots[place.slot]
        picture, (hw, hh) = (("AMBR_WS_door.png", DOOR_HALF) if place.kind == "door"
                             else ("AMBR_WS_cabinet.png", CABINET_HALF))
        # Under the door (cabinet) of the task, which goes once its puzzle
        # is done: the same picture, so that it stays on the wall.
        record(kept_name(place), "", "the %s of lamp %d as it stays once solved" % (place.kind, place.lamp),
               (picture, hw, hh, x, 1, z, 0))
        if place.kind == "door":
            ind = record("S_%sDver_%s" % (code, place.name), "TM_" + place.name, "the door to %s" % place.scene,
                         (picture, hw, hh, x, 1, z, 0), (hw, hh, x, z, 0))
            info.setdefault("mouse", []).append((place.name, ind))
        else:
            ind = record(place.name, "TR_" + place.name, "the cabinet of %s" % place.scene,
                         (picture, hw, hh, x, 1, z, 0), (hw, hh, x, z, 0))
            info.setdefault("region", []).append((place.name, ind))
        # Its number, as on the hall's board, and its lamp over it, lit once
        # its puzzle is done (ROOM_BEG hides it, a_lamp_NN lights it).
        mx, mz = mark_place(place, x, z)
        record(number_name(place), "", "its number, %d, as on the board" % place.lamp,
               (number_picture_name(place.lamp), NUMBER_HALF[0], NUMBER_HALF[1], mx, 2, mz, 0))
        lx, lz = x, z + hh + 10
        record(door_lamp_name(place, False), "", "its lamp, dark",
               ("AMBR_WS_lamp_off.png", 7, 7, lx, 2, lz, 0))
        record(door_lamp_name(place, True), "", "its lamp, lit once solved",
               ("AMBR_WS_lamp_on.png", 7, 7, lx, 3, lz, 0))
    if stem == "Back_45":
        # last, over everything but the arrows: the lamplight
        record("S_Maska", "", "the lamplight over the hall, swaying after the cursor",
               ("AMBR_WS_glow.png", 560, 420, 0, 6, 0, 0))
    for name, x, z, hw, hh in portals:
        if name in WAY_SIGNS:
            record(way_sign_name(name), "", "the sign of the way through %s" % name,
                   (WAY_SIGNS[name],) + WAY_SIGN_HALF + (x, 4, z, 0))
        arrow = "TPO_" + name
        ind = record(arrow, arrow, "the way through %s" % name, (ARROW, 24, 24, x, 5, z, 0), (hw, hh, x, z, 0))
        info.setdefault("portal", []).append((name, ind))
        record("", "TPOC_" + name, "its camera target", None, (10, 10, x, z + 20, 0))
    return records, info, models, meshes


ROOM_TITLES = {
    "Back_45": "Greta's Workshop: the hall, its board a lamp for every puzzle",
    "Back_14": "Greta's Workshop: the cellar under the hall",
    "Back_25": "Greta's Workshop: the loft over the hall",
    "Back_16": "Greta's Workshop: the lift between the hall and the cellar",
}


def room_scene_xml(stem, records, info):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- %s." % ROOM_TITLES[stem],
             "     Written by tools/make_puzzles.py from WORKSHOP_ROOMS and",
             "     WORKSHOP_PUZZLES (tools/puzzles/workshop.py): change those and run it",
             "     again rather than editing this file. Objects are drawn in this order;",
             "     Info counts them from 0. -->",
             '<Level FileRender="Data\\Level\\%s.qrnm" FileTriangle="Data\\Level\\%s.qrnt">' % (stem, stem),
             "  <RenderObject>"]
    for i, (name, mesh, note) in enumerate(records):
        attrs = ('NameModel="%s" ' % name if name else "") + ('TriangleModel="%s"' % mesh if mesh else "")
        lines.append("    <Object %s/>  <!-- %d: %s -->" % (attrs.strip(), i, note))
    lines.append("  </RenderObject>")
    lines.append("  <Info>")
    for kind in ["mouse", "region", "portal"] + sorted(set(info) - {"mouse", "region", "portal"}):
        for name, ind in info.get(kind, []):
            lines.append('    <%s><Object Name="%s" ind="%d"/></%s>' % (kind, name, ind, kind))
    lines.append("  </Info>")
    lines.append("</Level>")
    return "\n".join(lines) + "\n"


def write_rooms(out, hung):
    textures = os.path.join(out, "Data", "Textures")
    for name, (w, h, pixel) in WORKSHOP_TEXTURES.items():
        write_png(os.path.join(textures, name), w, h, pixel)
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    for stem in [r[0] for r in WORKSHOP_ROOMS] + [LIFT]:
        records, info, models, meshes = lift_layout() if stem == LIFT else room_layout(stem, hung)
        b, t = layered_scene(models, meshes)
        b.save_binary(os.path.join(level, stem + ".qrnm"))
        t.save_binary(os.path.join(level, stem + ".qrnt"))
        with open(os.path.join(level, stem + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(room_scene_xml(stem, records, info))


# --- the episode --------------------------------------------------------------------
def _indent(text, spaces):
    lines = [line.rstrip() for line in text.strip("\n").split("\n")] if text.strip() else []
    if not lines:
        return []
    margin = min(len(line) - len(line.lstrip()) for line in lines if line.strip())
    return [(" " * spaces + line[margin:]) if line.strip() else "" for line in lines]


def _action(name, body, spaces=6, ret=None):
    head = '<Action Name="%s"%s' % (name, "" if ret is None else ' Ret="%d"' % ret)
    if not body:
        return [" " * spaces + head + "/>"]
    return ([" " * spaces + head + ">"] + [" " * (spaces + 2) + line for line in body]
            + [" " * spaces + "</Action>"])


def _part(place):
    return getattr(place.generator, "EPISODE", None) or episode()


# How long a solved mini-game stays in view before the way back to its room.
SOLVED_BEAT = 1.5


def _puzzle_back(place):
    """A mini-game's Back: its way back, the panel in mini-game mode, its
    start and its completion."""
    part = _part(place)
    room = place.room
    back = place.way_back
    lines = ['  <Back Name="%s">' % place.file,
             "    <!-- %s, behind door %d of %s (lamp %02d)%s -->" % (
                 place.module.replace("_", " "), place.slot + 1, ROOM_WORDS[room], place.lamp,
                 (": " + part["note"]) if part["note"] else ""),
             '    <End Value="1"/>', '    <Beg Value="1"/>', "    <Actions>"]
    lines += _action("a_back_beg", ['<Open Type="Sadanie_simple" par1="portal" par2="%s"/>' % back]
                     + _indent(part["back_beg"], 0))
    start = []
    if part["text"]:
        start.append('<Visible Type="GamePanel" par1="minigame" par2="%s"/>' % part["text"])
    if part["start"]:
        start.append('<Run Type="ActionE" par1="%s" time="0.1"/>' % part["start"])
    start.append('<Run Type="ActionE" par1="a_tell_way_back" time="0.5"/>')
    lines += _action("a_back_start", start + _indent(part["back_start"], 0))
    if part["start"] and ('Name="%s"' % part["start"]) not in part["actions"]:
        lines += _action(part["start"], [])
    lines += _action("a_tell_way_back", _tell_way_back())
    if part["complete"]:
        # The solved puzzle stays in view a beat before the way back to
        # its room; its own way back closes meanwhile, so that a click on
        # it cannot set off a second change of scene.
        lines += _action(part["complete"], [
            '<Delete Type="Sadanie_simple" par1="mouse" par2="%s"/>' % place.name,
            '<Run Type="End" par1="%s"/>' % place.file,
            '<Run Type="End" par1="%s.xml"/>' % room,
            '<Delete Type="Sadanie_simple" par1="portal" par2="%s"/>' % back,
            '<Run Type="Action" par1="a_go_%s" time="%g"/>' % (room, SOLVED_BEAT)])
    lines += _action("mc_portal_" + back, ['<Run Type="Action" par1="a_go_%s"/>' % room])
    lines += _indent(part["actions"], 6)
    lines += ["    </Actions>", "  </Back>"]
    return lines


# The first puzzle scene a player enters says where its way back is, once:
# a task of the hall's first visit stands for "not told yet" (no object
# has it, so no hint counts it as work).
WAY_BACK_UNTOLD = "ws_way_back_untold"


def _tell_way_back():
    return ['<if>', '  <Open Type="Sadanie_simple" par1="mouse" par2="%s"/>' % WAY_BACK_UNTOLD,
            '  <Actions>',
            '    <Delete Type="Sadanie_simple" par1="mouse" par2="%s"/>' % WAY_BACK_UNTOLD,
            '    <Run Type="ActionE" par1="a_HintWayBack"/>',
            '  </Actions>', '</if>']


def _cabinet_region(place):
    """A close-up's Region inside its room's Back: its completion counts the
    room down, lights its lamps (over its cabinet and on the board) and
    closes the close-up as finished; each opening shows its clue line at
    the top at once, to stay while the close-up is open."""
    part = _part(place)
    lines = ['    <Region Name="%s">' % place.file,
             "      <!-- %s, in cabinet %s (lamp %02d)%s -->" % (
                 place.module.replace("_", " "), place.name, place.lamp,
                 (": " + part["note"]) if part["note"] else ""),
             '      <End Value="1"/>', '      <Beg Value="1"/>', "      <Actions>"]
    if part["complete"]:
        room_count = ['<Run Type="End" par1="%s.xml"/>' % place.room] if place.counted else []
        lamp = ['<Visible Type="Obj" par1="%s" par3="%s.xml" par_i1="1"/>' % (name, room)
                for name, room in ((door_lamp_name(place, True), place.room), (lamp_name(place, True), "Back_45"))]
        finish = ['<Run Type="End"/>', '<Close Type="Region" par_i1="3"/>']
        lines += _action(part["complete"], room_count + lamp + finish, 8)
    actions = part["actions"]
    if part["clue"]:
        # par_i1 1: the line stays past a tip's time, until the close-up
        # is left or solved (the room closes it then).
        clue = '<Visible Type="TopText" par1="%s" par_i1="1"/>' % part["clue"]
        opening = '<Action Name="a_back_start">'
        if opening in actions:
            # the module's own start: the clue joins its steps
            at = actions.index(opening) + len(opening)
            actions = actions[:at] + "\n  " + clue + actions[at:]
        else:
            lines += _action("a_back_start", [clue], 8)
    lines += _indent(actions, 8)
    lines += ["      </Actions>", "    </Region>"]
    return lines


def _call_lift(at_hall):
    """A lift gate's click: the cabin comes to the player's floor (the
    anchor of the clip that leaves it is shown), then into the lift."""
    return ['<Visible Type="Obj" par1="A_VideoVniz" par3="Back_16.xml" par_i1="%d"/>' % at_hall,
            '<Visible Type="Obj" par1="A_VideoVverh" par3="Back_16.xml" par_i1="%d"/>' % (1 - at_hall),
            '<Run Type="Action" par1="a_go_Back_16"/>']


def _ride(leaving, arriving):
    """A ride of the lift: its clip plays (the class starts it on this
    action), the buttons and ways out wait, and 2.1 s later the cabin
    stands at the other floor."""
    closed = ["TM_B16Vniz", "TM_B16Vverh", "TPO_B16Back13", "TPO_B16Back22"]
    return (['<Visible Type="ObjTri" par1="%s" par_i1="0"/>' % mesh for mesh in closed]
            + ['<Visible Type="Obj" par1="%s" par_i1="0" time="2.1"/>' % leaving,
               '<Visible Type="Obj" par1="%s" par_i1="1" time="2.1"/>' % arriving]
            + ['<Visible Type="ObjTri" par1="%s" par_i1="1" time="2.1"/>' % mesh for mesh in closed])


def _only_at(anchor, text, then):
    """An action that answers only while the cabin's anchor `anchor` is
    hidden; else it tells `text` and refuses the click."""
    return ['<if>', '  <Visible Type="Obj" par1="%s"/>' % anchor,
            '  <Actions><Visible Type="TopText" par1="%s"/></Actions>' % text, '</if>'] + then


# The rooms as places of the travel map that it does not show
# (tools/make_map_diary.py writes them): name, the place it counts its work
# for, and its neighbours with the portal that leads there, so that a hint
# with nothing left to point at in a room points at the way toward work.
# The cellar's and the loft's work counts for the hall, which every room but
# the lift opens on: a way to work is never more than a neighbour away (a
# longer one would open the map, which shows none of them). The lift tries
# the cellar first.
ROOM_PLACES = [
    ("Back_45", None, [("Back_14", "B45Back14"), ("Back_25", "B45Back25"), (LIFT, "B45Back16")]),
    ("Back_14", "Back_45", [("Back_45", "B14Back45"), (LIFT, "B14Back16")]),
    ("Back_25", "Back_45", [("Back_45", "B25Back45")]),
    (LIFT, None, [("Back_14", "B16Back22"), ("Back_45", "B16Back13")]),
]


def map_places(hung=None):
    """The rooms' places, then one for each mini-game that shows the bag
    until items from its room are put in (its way back to the room, where
    they lie to be found). The hall's first visit makes them all known."""
    places = list(ROOM_PLACES)
    for place in hung_puzzles() if hung is None else hung:
        if place.kind == "door" and 'par1="push"' in _part(place)["back_beg"]:
            places.append((place.scene, None, [(place.room, place.way_back)]))
    return places


# The rooms' own things: first-visit steps and actions, beside the puzzles'.
ROOM_BEG = {
    "Back_45": ['<Open Type="Sadanie_simple" par1="portal" par2="B45Back16"/>'],
    "Back_14": ['<Open Type="Sadanie_simple" par1="portal" par2="B14Back16"/>',
                '<Visible Type="Obj" par1="S_B14Iskry" par_i1="0"/>'],
    "Back_25": ['<Open Type="Sadanie_simple" par1="mouse" par2="B25Kot"/>'],
    LIFT: ['<Open Type="Sadanie_simple" par1="portal" par2="B16Back13"/>',
           '<Open Type="Sadanie_simple" par1="portal" par2="B16Back22"/>',
           '<Open Type="Sadanie_simple" par1="mouse" par2="B16Vniz"/>',
           '<Open Type="Sadanie_simple" par1="mouse" par2="B16Vverh"/>'],
}
# Things clicked again and again (the cat, the lift's buttons): their
# actions answer 0, so that their "mouse" tasks stay open and no hint
# counts them as work.
ROOM_REPEATED = {"mc_TM_B25Kot", "mc_TM_B16Vniz", "mc_TM_B16Vverh"}
ROOM_ACTIONS = {
    "Back_45": [("mc_portal_B45Back16", _call_lift(1))],
    "Back_14": [("mc_portal_B14Back16", _call_lift(0)),
                # CLevel_14 runs it every frame of a spark, in bursts
                ("a_start_iskry_B14", ['<Visible Type="Obj" par1="S_B14Iskry" par_i1="1"/>',
                                       '<Visible Type="Obj" par1="S_B14Iskry" par_i1="0" time="0.05" time2="0.12"/>',
                                       '<Run Type="Sound" par1="14_Iskry"/>'])],
    "Back_25": [("mc_TM_B25Kot", ['<if>', '  <Open Type="Sadanie_simple" par1="find" par2="fake_camera_moveB25"/>',
                                 '  <Actions><Run Type="ActionE" par1="a_move_camera_from_cat_B25"/></Actions>',
                                 '</if>', '<Run Type="Sound" par1="25_Kot"/>']),
                # CLevel_25 moves the view out on it
                ("a_move_camera_from_cat_B25", ['<Delete Type="Sadanie_simple" par1="find" par2="fake_camera_moveB25"/>',
                                                '<Run Type="Sound" par1="25_Kot"/>'])],
    LIFT: [("mc_TM_B16Vniz", ['<if>', '  <Visible Type="Obj" par1="A_VideoVniz"/>',
                             '  <Actions><Run Type="ActionE" par1="a_start_videoLiftVniz"/></Actions>', '</if>',
                             '<Run Type="Sound" par1="I_Click"/>']),
           ("mc_TM_B16Vverh", ['<if>', '  <Visible Type="Obj" par1="A_VideoVverh"/>',
                              '  <Actions><Run Type="ActionE" par1="a_start_videoliftVverh"/></Actions>', '</if>',
                              '<Run Type="Sound" par1="I_Click"/>']),
           ("a_start_videoLiftVniz", _ride("A_VideoVniz", "A_VideoVverh")),
           ("a_start_videoliftVverh", _ride("A_VideoVverh", "A_VideoVniz")),
           ("mc_portal_B16Back13", _only_at("A_VideoVverh", "t_lift_below", ['<Run Type="Action" par1="a_go_Back_45"/>'])),
           ("mc_portal_B16Back22", _only_at("A_VideoVniz", "t_lift_above", ['<Run Type="Action" par1="a_go_Back_14"/>']))],
}


def _lift_back():
    lines = ['  <Back Name="%s.xml">' % LIFT,
             "    <!-- the lift between the hall and the cellar: nothing to solve; a gate's",
             "         click in either room brings the cabin there first -->",
             '    <End Value="0"/>', '    <Beg Value="1"/>', "    <Actions>"]
    lines += _action("a_back_beg", ROOM_BEG[LIFT])
    lines += _action("a_back_start", ['<Run Type="Musik" par1="Quay_theme" par_i1="30"/>'])
    for name, body in ROOM_ACTIONS[LIFT]:
        lines += _action(name, body, ret=0 if name in ROOM_REPEATED else None)
    lines += ["    </Actions>", "  </Back>"]
    return lines


def _lamp_actions(puzzles, mine, board):
    """Each puzzle's a_lamp_NN for a room's start: once its task is done, its
    lamp on the board lights (`board`: in the hall) and that over its door
    or cabinet (in its own room, `mine`)."""
    lines = []
    for p in puzzles:
        lit = ([lamp_name(p, True)] if board else []) + ([door_lamp_name(p, True)] if p in mine else [])
        lines += _action("a_lamp_%02d" % p.lamp, [
            '<if><Delete Type="Sadanie_simple" par1="%s" par2="%s"/>' % (p.task, p.name), '  <Actions>']
            + ['    <Visible Type="Obj" par1="%s" par_i1="1"/>' % name for name in lit] + ['  </Actions>', '</if>'])
    return lines


def _room_back(stem, hung):
    mine = [p for p in hung if p.room == stem]
    code = ROOM_CODES[stem]
    lines = ['  <Back Name="%s.xml">' % stem,
             "    <!-- %s: its End counts the puzzles hung in it -->" % ROOM_WORDS[stem],
             '    <End Value="%d"/>' % sum(1 for p in mine if p.counted), '    <Beg Value="1"/>', "    <Actions>"]
    beg, start = [], []
    if stem == "Back_45":
        beg += ['<Visible Type="Obj" par1="%s" par_i1="0"/>' % lamp_name(p, True) for p in hung]
        # The greeting on the first visit only, just after the start (a
        # counted start would keep its first run from the hall's script,
        # which finds the glow on it).
        beg.append('<Run Type="ActionE" par1="a_workshop_greeting" time="0.1"/>')
        start.append('<Run Type="Musik" par1="Quay_theme" par_i1="40"/>')
        start += ['<Run Type="ActionE" par1="a_lamp_%02d"/>' % p.lamp for p in hung]
    else:
        beg.append('<Open Type="Sadanie_simple" par1="portal" par2="%sBack45"/>' % code)
        start.append('<Run Type="Musik" par1="Quay_theme" par_i1="30"/>')
        start += ['<Run Type="ActionE" par1="a_lamp_%02d"/>' % p.lamp for p in mine]
    beg += ['<Visible Type="Obj" par1="%s" par_i1="0"/>' % door_lamp_name(p, True) for p in mine]
    # A door or cabinet of an unsolved puzzle is a task with a tip: the hint
    # points at the first one (cabinets before doors) and shows the tip.
    beg += ['<Open Type="Sadanie_simple" par1="%s" par2="%s" key_tips="t_ws_%s_tip"/>' % (p.task, p.name, p.kind)
            for p in mine]
    if stem == "Back_45":
        beg += ['<Open Type="Sadanie_simple" par1="mouse" par2="%s"/>' % WAY_BACK_UNTOLD,
                '<Open Type="Sadanie_simple" par1="portal" par2="B45Back14"/>',
                '<Open Type="Sadanie_simple" par1="portal" par2="B45Back25"/>',
                '<Open Type="Sadanie_simple" par1="mouse" par2="B45Vyklyuchatel"/>']
    for p in mine:
        beg += _indent(_part(p)["room_beg"], 0)
    beg += ROOM_BEG.get(stem, [])
    if stem == "Back_45":
        beg += ['<Open Type="MapLevel" par1="%s"/>' % name for name, _, _ in map_places(hung)]
    if stem == "Back_25" and _clock_hung(hung):
        beg.append('<Open Type="Sadanie_simple" par1="find" par2="B25Shesternya"/>')
    lines += _action("a_back_beg", beg)
    if stem == "Back_45":
        lines += _action("a_back_start", start)
        lines += _action("a_workshop_greeting", ['<Visible Type="TopText" par1="t_workshop_greeting"/>'])
        lines += _lamp_actions(hung, mine, True)
        lines += _action("mc_portal_B45Back14", ['<Run Type="Action" par1="a_go_Back_14"/>'])
        lines += _action("mc_portal_B45Back25", ['<Run Type="Action" par1="a_go_Back_25"/>'])
        switch = []
        for p in (p for p in hung if p.counted):
            switch += ['<if><NoDelete Type="Sadanie_simple" par1="%s" par2="%s"/>' % (p.task, p.name),
                       '  <Actions><Visible Type="TopText" par1="t_switch_dark"/></Actions></if>']
        lines += _action("mc_TM_B45Vyklyuchatel", switch + ['<Run Type="Sound" par1="I_Click"/>'])
    else:
        lines += _action("a_back_start", start)
        lines += _lamp_actions(mine, mine, False)
        lines += _action("mc_portal_%sBack45" % code, ['<Run Type="Action" par1="a_go_Back_45"/>'])
    for name, body in ROOM_ACTIONS.get(stem, []):
        lines += _action(name, body, ret=0 if name in ROOM_REPEATED else None)
    if stem == "Back_25" and _clock_hung(hung):
        lines += _action("del_find_B25Shesternya", ['<Add Type="Predmet" par1="B17Shesternya"/>'])
    for p in mine:
        if p.kind == "door":
            # A click goes in; the door's task stays open until the puzzle
            # is solved (its del-action answers 0).
            lines += _action("mc_mouse_" + p.name, ['<Run Type="Action" par1="a_go_%s"/>' % p.scene])
            lines.append('      <Action Name="del_mouse_%s" Ret="0"/>' % p.name)
        else:
            lines += _action("mc_region_" + p.name, ['<Run Type="Region" par1="%s"/>' % p.file])
            if _part(p)["clue"]:
                # The clue line is a tip of the panel's: it goes with its
                # close-up, left or solved, rather than over the room.
                lines += _action("close_region_" + p.file, ['<Visible Type="TopText"/>'])
        lines += _indent(_part(p)["room_actions"], 6)
    lines.append("    </Actions>")
    for p in mine:
        if p.kind == "cabinet":
            lines += _cabinet_region(p)
    lines.append("  </Back>")
    return lines


def episode_xml(hung):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Greta's Workshop, the bonus chapter's second part, after the lantern:",
             "     the hall (Back_45.xml), the cellar under it (Back_14.xml) and the loft",
             "     over it (Back_25.xml), joined by portals. Every puzzle hangs on a room's",
             "     wall and lights its lamp on the hall's board when it is done; the light",
             "     switch by the hall's door ends the chapter once every lamp is lit.",
             "",
             "     Counting: the episode's own End (1) is the switch; each room's End is",
             "     the number of puzzles hung in it, counted down by each puzzle's",
             "     completion.",
             "",
             "     Written by tools/make_puzzles.py from WORKSHOP_PUZZLES and each",
             "     puzzle's EPISODE (tools/puzzles/): change those and run it again",
             "     rather than editing this file (docs/formats.md, \"Greta's Workshop\"). -->",
             '<Episode Name="Workshop">', '  <End Value="1"/>', "  <Actions>",
             "    <!-- a fresh chapter: the player comes into the hall -->"]
    lines += _action("a_init", ['<Open Type="Level" par1="Back_45.xml"/>'], 4)
    for stem in [r[0] for r in WORKSHOP_ROOMS] + [LIFT] + [p.scene for p in hung if p.kind == "door"]:
        lines += _action("a_go_" + stem, ['<Open Type="Level" par1="%s.xml"/>' % stem], 4)
    lines += ["    <!-- the switch turned: the lamps go out a moment later and the chapter",
              "         ends -->"]
    lines += _action("del_mouse_B45Vyklyuchatel", ['<Run Type="End" time="1.5"/>'], 4)
    for p in hung:
        lines += _indent(_part(p)["episode_actions"], 4)
    lines += ["  </Actions>", ""]
    for stem in [r[0] for r in WORKSHOP_ROOMS]:
        lines += _room_back(stem, hung) + [""]
    lines += _lift_back() + [""]
    for p in hung:
        if p.kind == "door":
            lines += _puzzle_back(p) + [""]
    lines[-1] = "</Episode>"
    return "\n".join(lines) + "\n"


def write_workshop(out):
    """The rooms, every hung puzzle's scene and the episode."""
    hung = hung_puzzles()
    write_rooms(out, hung)
    for place in hung:
        place.generator.write(out, place)
    episodes = os.path.join(out, "DataLoc", "Episodes")
    os.makedirs(episodes, exist_ok=True)
    with open(os.path.join(episodes, "Workshop.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write(episode_xml(hung))
