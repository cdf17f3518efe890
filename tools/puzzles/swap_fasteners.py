"""The chip board ("Data/Level/Back_17_MG3.xml"), behind the hall's first door:
sixteen chips to swap until the board's circuits join up."""

import os

from .swap_pictures import circuit, write_swap_scene
from .common import *  # noqa: F401,F403

# The chips' places are the script's own (CLevel_17_MG3): four columns, four
# rows, the first chip 2 higher. Each chip that lands turns its red mark
# above it green; the middle four light up instead.
COLUMNS = (-177, -59, 58, 177)
ROWS = (196, 78, -40, -158)
PLACES = [(x, z) for z in ROWS for x in COLUMNS]
PLACES[0] = (COLUMNS[0], 198)
MIDDLE = (6, 7, 10, 11)
CHIP_HALF = 50


def mark_picture(colour):
    def pixel(x, y, w=16, h=4):
        return blend(colour, (255, 255, 255, 255), 0.3) if y == 0 else colour
    return pixel


def light_picture(x, y, w=64, h=64):
    """A chip lit from inside: white-gold fading to its edge."""
    edge = min(x, y, w - 1 - x, h - 1 - y) / (w / 2)
    return blend((255, 210, 120, 90), (255, 250, 220, 220), min(1.0, edge * 1.5))


def fasteners_picture(x, y, w=256, h=192):
    """Brass clamps where four chips meet, over the board."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    for cx in (-236, -118, 0, 118, 236):
        for cz in (257, 137, 19, -99, -217):
            if abs(wx - cx) < 10 and abs(wz - cz) < 10:
                return BRASS if abs(wx - cx) < 6 and abs(wz - cz) < 6 else BRASS_DARK
    return CLEAR


def _board_marks(textures, records, models, meshes, places):
    write_png(os.path.join(textures, "AMBR_B17MG3_red.png"), 16, 4, mark_picture((200, 40, 30, 255)))
    write_png(os.path.join(textures, "AMBR_B17MG3_green.png"), 16, 4, mark_picture((60, 220, 80, 255)))
    write_png(os.path.join(textures, "AMBR_B17MG3_light.png"), 64, 64, light_picture)
    write_png(os.path.join(textures, "AMBR_B17MG3_fasteners.png"), 256, 192, fasteners_picture)
    for n, (x, z) in enumerate(places, 1):
        if n in MIDDLE:
            records.append(("S_MicroshemaSvet_%02d" % n, "", "chip %d's light, once it is home" % n))
            models.append(("S_MicroshemaSvet_%02d" % n, "AMBR_B17MG3_light.png", CHIP_HALF, CHIP_HALF, x, 2, z, 0))
            continue
        for mark, png, note in (("RedSegment", "red", "till it is home"), ("ZelSegment", "green", "once it is home")):
            records.append(("S_%s_%02d" % (mark, n), "", "chip %d's %s mark, %s" % (n, png, note)))
            models.append(("S_%s_%02d" % (mark, n), "AMBR_B17MG3_%s.png" % png, 30, 5, x, 2, z + CHIP_HALF + 4, 0))
    records.append(("S_Krepeji", "", "the fasteners: the script draws the chips here, then these over them"))
    models.append(("S_Krepeji", "AMBR_B17MG3_fasteners.png", 512, 384, 0, 2, 0, 0))


def write(out, place):
    write_swap_scene(out, place, "B17MG3", "the chip board, a swap puzzle behind a door in the hall",
                     "tools/puzzles/swap_fasteners.py", circuit, 4, 118, (0, 19), "S_Microshema_%02d",
                     "T_Microshema_%02d", "S_Krepeji", tile_px=64, border=(24, 24, 28, 255), extra=_board_marks,
                     places=PLACES, piece_half=CHIP_HALF, sample_at=(388, 60))


# Every visit starts with no chip home: the marks red, the lights out.
def _start_marks():
    lines = []
    for n in range(1, 17):
        if n in MIDDLE:
            lines.append('<Visible Type="Obj" par1="S_MicroshemaSvet_%02d" par_i1="0"/>' % n)
        else:
            lines.append('<Visible Type="Obj" par1="S_ZelSegment_%02d" par_i1="0"/>' % n)
            lines.append('<Visible Type="Obj" par1="S_RedSegment_%02d" par_i1="1"/>' % n)
    return ('<if Ret="-1"><NoDelete Type="Sadanie_simple" par1="mouse" par2="B45Back17MG3"/>\n  <Actions>'
            + "".join("\n    " + line for line in lines) + "</Actions></if>")


EPISODE = episode(text="t_swap_chips", complete="a_end_minigame_back17", back_start=_start_marks(),
                  note="done when every chip stands on its place and the circuits join up")
