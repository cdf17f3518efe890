"""The sliding blocks ("Data/Level/Back_29_MG2.xml"), behind a cellar door."""

import os

from .common import *  # noqa: F401,F403

# --- The sliding blocks ("Data/Level/Back_29_MG2.xml"), behind a cellar door --------
# Eleven blocks in a tray of 4 columns and 5 rows; cell (c, r) is centred at
# x = -170 + 113 c, z = 312 - 103 r. The script (CLevel_29_MG2) places the
# blocks itself and draws them over the tray "S_back"; their own records
# lie under it. The tray shows the big blocks' places as outlines in their
# colours and the six corner cells the small blocks fill.
PITCH_X, PITCH_Z = 113, 103
SINGLE, TALL, WIDE, SQUARE = 0, 1, 2, 3
# Block n + 1: kind, start cell, place (a single's: where a skip sends it).
BLOCKS = [(SINGLE, (2, 0), (0, 1)), (WIDE, (0, 0), (1, 1)), (TALL, (3, 0), (3, 2)), (SQUARE, (0, 1), (1, 2)),
          (SINGLE, (2, 1), (0, 4)), (WIDE, (2, 2), (1, 4)), (TALL, (0, 3), (0, 2)), (SINGLE, (1, 3), (3, 4)),
          (SINGLE, (2, 3), (0, 0)), (SINGLE, (3, 3), (3, 0)), (SINGLE, (3, 4), (3, 1))]
CORNERS = [(0, 0), (3, 0), (0, 1), (3, 1), (0, 4), (3, 4)]
KIND_COLOURS = {SINGLE: (214, 186, 140, 255), TALL: (168, 74, 52, 255), WIDE: (52, 124, 128, 255),
                SQUARE: (214, 160, 48, 255)}
TRAY_LEFT, TRAY_RIGHT = -170 - PITCH_X / 2, -170 + 3.5 * PITCH_X
TRAY_TOP, TRAY_BOTTOM = 312 + PITCH_Z / 2, 312 - 4.5 * PITCH_Z


def cells_of(kind, c, r):
    return [(c + dc, r + dr) for dr in range(2 if kind in (TALL, SQUARE) else 1)
            for dc in range(2 if kind in (WIDE, SQUARE) else 1)]


def block_place(kind, c, r):
    """Where a block of the kind with its top-left cell at (c, r) stands."""
    x, z = -170 + PITCH_X * c, 312 - PITCH_Z * r
    return (x + (PITCH_X / 2 if kind in (WIDE, SQUARE) else 0), z - (PITCH_Z / 2 if kind in (TALL, SQUARE) else 0))


def block_half(kind):
    """A block's half size: its cells, 4 in from every side."""
    return ((PITCH_X if kind in (WIDE, SQUARE) else PITCH_X / 2) - 4,
            (PITCH_Z if kind in (TALL, SQUARE) else PITCH_Z / 2) - 4)


def _cell_at(wx, wz):
    """The tray cell under the scene point, and the point's place in it
    (-0.5 .. 0.5 each way), or None outside the tray."""
    if not (TRAY_LEFT <= wx < TRAY_RIGHT and TRAY_BOTTOM < wz <= TRAY_TOP):
        return None
    fx, fz = (wx - TRAY_LEFT) / PITCH_X, (TRAY_TOP - wz) / PITCH_Z
    return int(fx), int(fz), fx % 1.0 - 0.5, fz % 1.0 - 0.5


def _outlines():
    """Each cell of a big block's place: its colour and which of its sides
    are the outline's."""
    marks = {}
    for kind, _, (c, r) in BLOCKS:
        if kind == SINGLE:
            continue
        cells = cells_of(kind, c, r)
        for cell in cells:
            sides = [(cell[0] + dx, cell[1] + dz) not in cells for dx, dz in ((-1, 0), (1, 0), (0, -1), (0, 1))]
            marks[cell] = (KIND_COLOURS[kind], sides)
    return marks


OUTLINES = _outlines()


def tray_picture(x, y, w=256, h=192):
    """The tray in a dark wooden frame: grooves between the cells, the big
    blocks' places outlined in their colours, pale rings in the corners."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    at = _cell_at(wx, wz)
    if at is None:
        frame = TRAY_LEFT - 30 < wx < TRAY_RIGHT + 30 and TRAY_BOTTOM - 30 < wz < TRAY_TOP + 30
        return _wood(x, y, 291) if frame else blend((30, 26, 24, 255), (48, 42, 38, 255), smooth_value(x, y, 14, 292))
    c, r, fx, fz = at
    colour = blend((72, 60, 50, 255), (92, 78, 64, 255), smooth_value(x, y, 9, 293))
    if abs(fx) > 0.46 or abs(fz) > 0.45:
        return (34, 28, 24, 255)
    if (c, r) in OUTLINES:
        tint, (left, right, top, bottom) = OUTLINES[(c, r)]
        if (left and fx < -0.38) or (right and fx > 0.38) or (top and fz < -0.36) or (bottom and fz > 0.36):
            return blend(colour, tint, 0.85)
    if (c, r) in CORNERS and 0.18 < (fx * fx + fz * fz) ** 0.5 < 0.26:
        return (220, 206, 170, 255)
    return colour


def block_size(kind):
    """A block's picture size: 64 a cell each way."""
    return (128 if kind in (WIDE, SQUARE) else 64), (128 if kind in (TALL, SQUARE) else 64)


def block_picture(kind):
    """A block of the kind: wood in its colour with a lighter bevel."""
    tint = KIND_COLOURS[kind]
    w, h = block_size(kind)

    def pixel(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        colour = blend(_wood(x, y, 300 + kind, plank=16), tint, 0.6)
        if edge < 3:
            colour = blend(colour, (255, 240, 210, 255), 0.35)
        return colour
    return pixel


def sunk_picture(x, y, w=128, h=128):
    """The solved tray: every block dark on its place, the two top middle
    cells empty."""
    wx = TRAY_LEFT + (x + 0.5) * (TRAY_RIGHT - TRAY_LEFT) / w
    wz = TRAY_TOP - (y + 0.5) * (TRAY_TOP - TRAY_BOTTOM) / h
    at = _cell_at(wx, wz)
    if at is None:
        return CLEAR
    c, r, fx, fz = at
    for kind, _, place in BLOCKS:
        cells = cells_of(kind, *place)
        if (c, r) not in cells:
            continue
        inner_x = (fx > 0.44 and (c + 1, r) in cells) or (fx < -0.44 and (c - 1, r) in cells) or abs(fx) <= 0.44
        inner_z = (fz > 0.42 and (c, r + 1) in cells) or (fz < -0.42 and (c, r - 1) in cells) or abs(fz) <= 0.42
        if inner_x and inner_z:
            return blend(KIND_COLOURS[kind], (20, 18, 16, 255), 0.6)
    return CLEAR


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B29MG2_back.png"), 256, 192, tray_picture)
    for kind in (SINGLE, TALL, WIDE, SQUARE):
        w, h = block_size(kind)
        write_png(os.path.join(textures, "AMBR_B29MG2_block_%d.png" % kind), w, h, block_picture(kind))
    records, models, meshes = [], [], []
    for n, (kind, (c, r), _) in enumerate(BLOCKS, 1):
        x, z = block_place(kind, c, r)
        hw, hh = block_half(kind)
        records.append(("S_block_%02d" % n, "T_block_%02d" % n, "block %d, under the tray" % n))
        models.append(("S_block_%02d" % n, "AMBR_B29MG2_block_%d.png" % kind, hw, hh, x, 0, z, 0))
        meshes.append(("T_block_%02d" % n, hw, hh, x, z, 0))
    records.append(("S_back", "TS_back", "the tray, over the blocks' own records"))
    models.append(("S_back", "AMBR_B29MG2_back.png", 512, 384, 0, 1, 0, 0))
    meshes.append(("TS_back", 512, 384, 0, 0, 0))
    # The finished state: the blocks sunk on their places, shown once the
    # tray is solved (the episode's start steps keep it hidden until then).
    write_png(os.path.join(textures, "AMBR_B29MG2_sunk.png"), 128, 128, sunk_picture)
    models.append(("S_blokiUtopleni", "AMBR_B29MG2_sunk.png", (TRAY_RIGHT - TRAY_LEFT) / 2,
                   (TRAY_TOP - TRAY_BOTTOM) / 2, (TRAY_LEFT + TRAY_RIGHT) / 2, 2, (TRAY_TOP + TRAY_BOTTOM) / 2, 0))
    records.append(("S_blokiUtopleni", "", "the blocks sunk in the solved tray"))
    info = way_back(place, 3, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the sliding blocks, behind a door in the cellar",
                       "tools/puzzles/sliding_blocks.py", records, models, meshes, info)


# The sunk blocks stay hidden while the tray is still to solve: the start
# steps run before the script looks at them (a branch of Ret -1, so that
# the start's other steps and the script's own start still follow).
EPISODE = episode(text="t_sliding_blocks", complete="a_end_B29_MG2",
                  back_start=('<if Ret="-1"><NoDelete Type="Sadanie_simple" par1="mouse" par2="B14Back29MG2"/>\n'
                              '  <Actions><Visible Type="Obj" par1="S_blokiUtopleni" par_i1="0"/></Actions></if>'),
                  note="done when the big blocks stand on their outlines and the small ones in the corners")
