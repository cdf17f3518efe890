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
from make_models import Builder, _GLYPHS, _layered_scene, _textured  # noqa: E402
from make_pictures import CLEAR, _inside_ellipse, _mix, _noise, write_png  # noqa: E402

BRASS = (196, 160, 70, 255)
BRASS_DARK = (120, 92, 40, 255)
WOOD_DARK = (58, 40, 28, 255)
WOOD_LIT = (120, 84, 52, 255)

# The clip pictures' 5 x 7 font, with the letters the Workshop adds.
GLYPHS = dict(_GLYPHS, **{
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
})


def _smooth(x, y, cell, seed):
    """Value noise in 0..1 that changes smoothly over `cell` pixels."""
    gx, gy = x / cell, y / cell
    x0, y0 = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = _noise(x0, y0, seed) + (_noise(x0 + 1, y0, seed) - _noise(x0, y0, seed)) * fx
    b = _noise(x0, y0 + 1, seed) + (_noise(x0 + 1, y0 + 1, seed) - _noise(x0, y0 + 1, seed)) * fx
    return a + (b - a) * fy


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


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    write_minigame_window(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
