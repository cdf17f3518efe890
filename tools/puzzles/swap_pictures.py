"""What the five swap pictures behind the hall's first doors share: a
picture cut into square pieces that start on each other's places, the
whole picture small beside them to go by, and the scene that holds them.

The script (CSwapPuzzle) reads each piece's place from where the scene puts
it (the chip board's are its own, the same as drawn here), shuffles the
pieces and draws them all from one anchor record. The chip board's script
does so from its start; there the pieces' own records lie under the
backdrop. The pictures' scripts draw them only from their start action, a
moment later: there each piece's record draws it over the backdrop until
that action hides it (armed_late_episode). A picture is a function of
(u, v), both 0..1 from the top left, answering a colour.
"""

import math
import os

from .common import *  # noqa: F401,F403

SAMPLE_AT = (370, 60)   # the whole picture, small, right of the pieces
SAMPLE_HALF = 110
GRID_CENTRE = (-90, 24)  # the pieces' middle, clear of the panel below


def grid_places(side, pitch, centre):
    """Piece n's place (from 0), row by row from the top left."""
    half = (side - 1) / 2
    return [(centre[0] + (c - half) * pitch, centre[1] + (half - r) * pitch) for r in range(side) for c in range(side)]


def tile_picture(picture, side, n, size, border=(0, 0, 0, 0)):
    """Piece n of the picture cut `side` x `side`, with a frame of colour
    `border` (none when its alpha is 0)."""
    col, row = n % side, n // side

    def pixel(x, y, w=size, h=size):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if border[3] and edge < 2:
            return border
        colour = picture((col + (x + 0.5) / w) / side, (row + (y + 0.5) / h) / side)
        if edge < 3:
            colour = blend(colour, (255, 245, 220, 255), 0.3)
        return colour
    return pixel


def sample_picture(picture):
    """The whole picture in a thin brass frame."""
    def pixel(x, y, w=128, h=128):
        if min(x, y, w - 1 - x, h - 1 - y) < 4:
            return BRASS if min(x, y, w - 1 - x, h - 1 - y) > 0 else BRASS_DARK
        return picture((x - 4 + 0.5) / (w - 8), (y - 4 + 0.5) / (h - 8))
    return pixel


def backdrop(frame_box, seed, sample_at=SAMPLE_AT):
    """A dark wall with a wooden frame round the pieces' box (left, top,
    right, bottom in scene units) and a brass plate round the sample."""
    left, top, right, bottom = frame_box

    def pixel(x, y, w=256, h=192):
        wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
        if left <= wx <= right and bottom <= wz <= top:
            return (26, 22, 20, 255)
        if left - 24 <= wx <= right + 24 and bottom - 24 <= wz <= top + 24:
            return _wood(x, y, seed)
        sx, sz = sample_at
        if abs(wx - sx) <= SAMPLE_HALF + 14 and abs(wz - sz) <= SAMPLE_HALF + 14:
            return blend(BRASS_DARK, (40, 32, 24, 255), 0.5)
        return blend((34, 30, 28, 255), (58, 50, 44, 255), smooth_value(x, y, 14, seed + 1))
    return pixel


def write_swap_scene(out, place, code, title, writer, picture, side, pitch, centre, object_format, hit_format,
                     anchor, tile_px=96, border=(0, 0, 0, 0), extra=None, places=None, piece_half=None,
                     sample_at=SAMPLE_AT, armed_late=False):
    """The scene: pieces (object_format, hit_format from 1) on their places
    (`places`, else a `side` x `side` grid `pitch` apart about `centre`),
    their records under the backdrop except the anchor's (over it, before
    the anchor, when the script is `armed_late`), the sample, and
    `extra(textures, records, models, meshes)` adding records over the
    backdrop before the anchor (the chip board's lights and fasteners)."""
    textures = os.path.join(out, "Data", "Textures")
    places = places or grid_places(side, pitch, centre)
    half = pitch / 2
    box = (min(x for x, _ in places) - half, max(z for _, z in places) + half,
           max(x for x, _ in places) + half, min(z for _, z in places) - half)
    write_png(os.path.join(textures, "AMBR_%s_back.png" % code), 256, 192, backdrop(box, 700 + side, sample_at))
    write_png(os.path.join(textures, "AMBR_%s_sample.png" % code), 128, 128, sample_picture(picture))
    piece_half = piece_half or half - (6 if border[3] else 1)
    records, models, meshes, over, last = [], [], [], [], []
    for n, (x, z) in enumerate(places):
        name, mesh = object_format % (n + 1), hit_format % (n + 1)
        png = "AMBR_%s_piece_%02d.png" % (code, n + 1)
        write_png(os.path.join(textures, png), tile_px, tile_px, tile_picture(picture, side, n, tile_px, border))
        models.append((name, png, piece_half, piece_half, x, 0, z, 0))
        meshes.append((mesh, piece_half, piece_half, x, z, 0))
        if name == anchor:
            last.append((name, mesh, "piece %d: the script draws every piece here" % (n + 1)))
        elif armed_late:
            over.append((name, mesh, "piece %d, until the start action hides it" % (n + 1)))
        else:
            records.append((name, mesh, "piece %d, under the backdrop" % (n + 1)))
    records.append(("S_Back", "TS_Back", "the wall and the frame"))
    models.append(("S_Back", "AMBR_%s_back.png" % code, 512, 384, 0, 1, 0, 0))
    meshes.append(("TS_Back", 512, 384, 0, 0, 0))
    records.append(("S_Obrazec", "", "the whole picture, to go by"))
    models.append(("S_Obrazec", "AMBR_%s_sample.png" % code, SAMPLE_HALF, SAMPLE_HALF, sample_at[0], 2,
                   sample_at[1], 0))
    if extra:
        extra(textures, records, models, meshes, places)
    records += over + last
    info = way_back(place, 3, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, title, writer, records, models, meshes, info)


# --- The pictures --------------------------------------------------------------------
def _light_from_right(tint, amount):
    """The picture lit from the right: pieces alike in shape differ in
    shade, so that every piece has one place."""
    def wrap(picture):
        def lit(u, v):
            return blend(picture(u, v), tint, amount * u * u)
        lit.__doc__ = picture.__doc__
        return lit
    return wrap


def _sky(v, top, low):
    return blend(top, low, min(1.0, max(0.0, v)))


def _waves(u, v, deep, light, seed):
    return blend(deep, light, 0.25 + 0.5 * (0.5 + 0.5 * math.sin(u * 40 + v * 90 + 4 * pixel_noise(int(u * 30), int(v * 60),
                                                                                                   seed))) * v)


@_light_from_right((255, 230, 170, 255), 0.3)
def harbour_day(u, v):
    """Morning: a pale sky, the pier from the left, a boat with a red sail,
    gulls, the green hills across the water."""
    if v < 0.55:
        colour = _sky(v / 0.55, (120, 170, 220, 255), (230, 236, 240, 255))
        if (u - 0.8) ** 2 + (v - 0.15) ** 2 < 0.006:
            return (255, 240, 180, 255)
        if v > 0.45 and v > 0.55 - 0.12 * (0.5 + 0.5 * math.sin(u * 7)):
            return blend((70, 120, 70, 255), (110, 150, 90, 255), u)
        for gx, gy in ((0.3, 0.18), (0.45, 0.12), (0.62, 0.22)):
            if abs(v - gy - 0.03 * abs(u - gx) * 30 * 0.1) < 0.006 and abs(u - gx) < 0.03:
                return (40, 40, 50, 255)
        # the boat's mast and sail
        if 0.58 < u < 0.6 and 0.2 < v:
            return (70, 50, 30, 255)
        if 0.6 <= u < 0.6 + 0.22 * (v - 0.22) / 0.3 and 0.22 < v < 0.52:
            return (200, 50, 40, 255)
        return colour
    if 0.48 < u < 0.78 and v < 0.55 + 0.06 * (1 - abs(u - 0.63) / 0.15):
        return (120, 70, 40, 255)  # the hull
    if u < 0.35 and 0.62 < v < 0.68 + 0.25 * (0.35 - u):
        return _wood(int(u * 300), int(v * 300), 711)  # the pier
    if u < 0.35 and int(u * 20) % 3 == 0 and v > 0.66:
        return (60, 40, 28, 255)  # its posts
    if abs(u - 0.7) < 0.03 - (0.86 - v) * 0.3 and 0.78 < v < 0.88:
        return (230, 230, 220, 255) if int(v * 60) % 2 else (200, 40, 30, 255)  # a buoy
    return _waves(u, v, (30, 80, 120, 255), (110, 170, 200, 255), 712)


@_light_from_right((255, 120, 60, 255), 0.35)
def harbour_dusk(u, v):
    """Evening: an orange sky, the sun going down into the sea, the town's
    roofs black against it, a lit window or two."""
    if v < 0.6:
        colour = _sky(v / 0.6, (70, 40, 110, 255), (250, 150, 60, 255))
        for cx, cy in ((0.12, 0.1), (0.4, 0.2), (0.66, 0.06), (0.9, 0.26)):
            if ((u - cx) / 0.1) ** 2 + ((v - cy) / 0.025) ** 2 < 1:
                return blend(colour, (255, 170, 190, 255), 0.55)  # the clouds lit from below
        if (u - 0.5) ** 2 + (v - 0.52) ** 2 < 0.012:
            return (255, 210, 90, 255)
        roof = 0.42 + 0.08 * math.sin(u * 31) * (u < 0.3 or u > 0.72) + (0.2 if 0.3 <= u <= 0.72 else 0)
        if v > roof and (u < 0.3 or u > 0.72):
            if int(u * 40) % 5 == 2 and int(v * 40) % 4 == 1:
                return (255, 200, 90, 255)
            return (30, 20, 30, 255)
        return colour
    if abs(u - 0.5) < 0.08 * (1 - (v - 0.6)) and int(v * 60) % 2 == 0:
        return (255, 190, 90, 255)  # the sun's path on the water
    if 0.84 < v < 0.88 and abs(u - 0.86) < 0.08 - (v - 0.84) * 1.5 or (abs(u - 0.86) < 0.005 and 0.74 < v <= 0.84):
        return (30, 20, 30, 255)  # a fishing boat
    return _waves(u, v, (50, 30, 60, 255), (200, 110, 70, 255), 721)


@_light_from_right((90, 120, 200, 255), 0.35)
def harbour_night(u, v):
    """Night: a deep blue sky with stars and the moon, the lighthouse on
    its rock with its beam, the moon's light on the water."""
    if v < 0.62:
        colour = _sky(v / 0.62, (8, 12, 40, 255), (40, 60, 110, 255))
        if (u - 0.2) ** 2 + (v - 0.16) ** 2 < 0.005:
            return (240, 240, 210, 255)
        if 0.72 < u < 0.8 and v > 0.2 + 0.02 * abs(u - 0.76) * 40:
            band = int(v * 20) % 3 == 0
            return (220, 60, 50, 255) if band else (235, 230, 220, 255)  # the tower
        if v > 0.14 and v < 0.22 and u < 0.72 and abs(v - 0.18 - (0.72 - u) * 0.08) < 0.02 + (0.72 - u) * 0.08:
            return blend(colour, (255, 240, 160, 255), 0.6)  # the beam
        if 0.05 < u < 0.45 and abs(v - (0.28 + 0.25 * (u - 0.05))) < 0.004 + 0.01 * (u - 0.05):
            return blend(colour, (255, 255, 230, 255), 1.0 - (u - 0.05) * 1.5)  # a falling star
        if pixel_noise(int(u * 90), int(v * 90), 731) > 0.97:
            return (255, 255, 230, 255)
        return colour
    if u > 0.6 and v < 0.72:
        return (40, 36, 40, 255)  # the rock
    if abs(u - 0.2) < 0.05 and int(v * 50) % 2 == 0:
        return (220, 220, 190, 255)  # the moon on the water
    if 0.82 < v < 0.87 and abs(u - 0.55) < 0.12 - (v - 0.82) * 1.2:
        return (60, 40, 28, 255)  # a rowing boat
    if (u - 0.62) ** 2 + (v - 0.8) ** 2 < 0.0004:
        return (255, 220, 120, 255)  # its lantern
    return _waves(u, v, (6, 14, 40, 255), (40, 70, 120, 255), 732)


@_light_from_right((255, 230, 170, 255), 0.3)
def sea_chart(u, v):
    """An old sea chart: parchment, a coast in the top left, the lines of
    the grid, and a compass rose in the middle."""
    dx, dy = u - 0.5, v - 0.5
    r, a = math.hypot(dx, dy), math.atan2(dy, dx)
    point = 0.34 * (1 - 0.55 * min(abs(math.sin(2 * a)), 1)) if abs(math.cos(2 * a)) > 0 else 0
    if r < point:
        half = math.sin(4 * a) > 0
        return (150, 40, 30, 255) if half else (40, 50, 90, 255)
    if abs(r - 0.38) < 0.012 or abs(r - 0.42) < 0.006:
        return (90, 60, 30, 255)
    if v < 0.45 - 0.3 * u + 0.05 * math.sin(u * 30):
        return blend((150, 170, 110, 255), (110, 140, 80, 255), pixel_noise(int(u * 40), int(v * 40), 741))  # the coast
    if (u - 0.14) ** 2 / 0.012 + (v - 0.86) ** 2 / 0.004 < 1 + 0.3 * math.sin(u * 60):
        return (170, 150, 90, 255)  # an island
    t = (u - 0.2) / 0.7
    if 0 < t < 1 and abs(v - (0.84 - 0.6 * t * t)) < 0.016 and int(t * 24) % 2 == 0:
        return (170, 40, 30, 255)  # the route
    if 0.8 < v < 0.9 and abs(u - 0.82) < 0.05 - (v - 0.8) * 0.2 and (v > 0.86 or abs(u - 0.82) < 0.006):
        return (50, 40, 30, 255)  # a ship
    paper = blend((236, 220, 180, 255), (196, 168, 120, 255), 0.6 * v + 0.3 * smooth_value(int(u * 200), int(v * 200), 9, 742))
    if min(u * 10 % 1, v * 10 % 1) < 0.03:
        return blend(paper, (120, 100, 70, 255), 0.5)
    return paper


@_light_from_right((120, 255, 200, 255), 0.3)
def circuit(u, v):
    """A board of circuits: green from dark at the top to light below, gold
    rings about the middle and traces out to the edges."""
    dx, dy = u - 0.5, v - 0.5
    r = math.hypot(dx, dy)
    base = blend((10, 50, 40, 255), (60, 140, 90, 255), v)
    for ring in (0.12, 0.26, 0.4):
        if abs(r - ring) < 0.012:
            return (230, 190, 80, 255)
    if r < 0.06:
        return (240, 220, 140, 255)
    if (abs(dx) < 0.008 or abs(dy) < 0.008 or abs(abs(dx) - abs(dy)) < 0.008) and r > 0.12:
        return (200, 160, 70, 255)
    if pixel_noise(int(u * 48), int(v * 48), 751) > 0.93:
        return (20, 20, 24, 255)  # solder spots
    return base


def armed_late_episode(text, start, complete, object_format, count, anchor, note):
    """The episode's part for a swap picture whose script draws the pieces
    from its start action `start` on: until then each piece's record draws
    it where the script has put it, so that the first frame shows them as
    the start does; every start shows them again (an earlier visit hid
    them) and the start action hides them, the anchor's apart."""
    pieces = [object_format % n for n in range(1, count + 1) if object_format % n != anchor]
    return episode(text=text, start=start, complete=complete, back_start="\n".join(shown_lines(pieces, 1)),
                   actions="\n".join(['<Action Name="%s">' % start] + ["  " + line for line in shown_lines(pieces, 0)]
                                      + ["</Action>"]),
                   note=note)


def harbour_puzzle(mg, picture, anchor, title, module):
    """A harbour picture's module: its `write` and `EPISODE` (the three
    differ by picture, scene "Back_45_MG<mg>" and anchor piece)."""
    def write(out, place):
        write_swap_scene(out, place, "B45MG%d" % mg, "%s, a swap picture behind a door in the hall" % title,
                         "tools/puzzles/%s.py" % module, picture, 4, 140, GRID_CENTRE, "A_Pazzle_%02d",
                         "T_Pazzle_%02d", anchor, border=(30, 24, 20, 255), armed_late=True)
    return write, armed_late_episode("t_swap_harbour", "a_start_minigame_b45mg%d" % mg, "a_final_b45mg%d" % mg,
                                     "A_Pazzle_%02d", 16, anchor,
                                     "done when every piece of the picture stands on its place")
