"""The mini-game frame's window "Data/Models/minigame_window.qrnm" and the
pictures of its buttons form "Data/MiniGame/MGButtons_v_01.xml"."""

from .common import *  # noqa: F401,F403


# --- the mini-game frame ---------------------------------------------------------------
def frame_board(x, y, w=256, h=192):
    """The frame's board: dark planks in a brass-cornered rim, lighter in
    the middle where the puzzle is played."""
    rim = min(x, y, w - 1 - x, h - 1 - y)
    if rim < 6:
        corner = (x < 20 or x > w - 21) and (y < 20 or y > h - 21)
        return BRASS if corner else blend(BRASS_DARK, (70, 52, 30, 255), rim / 6)
    plank = (y // 24) % 2
    grain = 0.5 + 0.5 * math.sin(x * 0.12 + 4 * smooth_value(x, y, 16, 80 + plank))
    colour = blend(WOOD_DARK, WOOD_LIT, 0.2 + 0.35 * grain + 0.1 * plank)
    if y % 24 == 0:
        colour = (30, 20, 14, 255)
    light = max(0.0, 1.0 - math.hypot((x - w / 2) / (w * 0.45), (y - h / 2) / (h * 0.45)))
    return blend(colour, (170, 130, 86, 255), light * 0.35)


def _button(word, lit):
    face = (72, 96, 120, 255) if not lit else (98, 132, 166, 255)

    def pixel(x, y, w=96, h=40):
        if not inside_ellipse(x, y, w / 2, h / 2, w / 2, h / 2) and (x < 12 or x > w - 13):
            return CLEAR
        rim = min(y, h - 1 - y)
        if rim < 3:
            return BRASS if lit else BRASS_DARK
        if _glyph_on(word, x, y, (w - _word_width(word, 3)) // 2, (h - 21) // 2, 3):
            return (255, 240, 200, 255)
        return blend(face, (30, 40, 52, 255), y / h * 0.5)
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
    b.model("Alpha_ekran", [b.quad(-512, -384, 512, 384, material=textured_material(b, "AMBR_MG_shade.png"))])
    left, top, right, bottom = FRAME_BOARD
    b.model("MG_Fon", [b.quad(left - 512, 384 - bottom, right - 512, 384 - top,
                              material=textured_material(b, "AMBR_MG_board.png"))], translation=(0, 1, 0))
    for name, _, x, y in FRAME_BUTTONS:
        for suffix in ("", "_over"):
            b.model(name + suffix, [b.quad(x - 512, 384 - y - BUTTON_H, x - 512 + BUTTON_W, 384 - y,
                                           material=textured_material(b, "AMBR_%s%s.png" % (name, suffix)))],
                    translation=(0, 2, 0))
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    b.save_binary(os.path.join(models, "minigame_window.qrnm"))
