"""What the puzzle scenes' generators share: the 5 x 7 font, wood grain,
the turning parts' pictures and the writer of a puzzle's scene files.

Coordinates are those of tools/make_models.py: x right, y the depth
(drawing order and picking), z up the screen, the 1024 x 768 picture
centred."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from asset_lib import (CLEAR, Builder, blend, digit_at, inside_ellipse, layered_scene,  # noqa: E402,F401
                       pixel_noise, smooth_value, textured_material, write_png)
from make_pier import BRASS, BRASS_DARK  # noqa: E402,F401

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


def _wood(x, y, seed, dark=WOOD_DARK, lit=WOOD_LIT, plank=18):
    board = x // plank
    grain = 0.5 + 0.5 * math.sin(y * 0.09 + 5 * smooth_value(x, y, 12, seed + board))
    colour = blend(dark, lit, 0.15 + 0.45 * grain * (0.7 + 0.3 * pixel_noise(board, 0, seed)))
    if x % plank == 0:
        colour = blend(colour, (20, 14, 10, 255), 0.7)
    return colour


ARROW = "AMBR_B1_arrow.png"
WAY_BACK_AT = (440, -250)   # a mini-game's way back: interface (952, 634)
WAY_BACK_HALF = (70, 34)    # its hit mesh, the corner above the panel


def write_puzzle_scene(out, folder, stem, title, writer, records, models, meshes, info=None, rings=(),
                       shaped=None):
    """A puzzle's scene in "Data/<folder>": its model and hit-mesh files and
    its scene file, records (name, hit mesh, note) in drawing order and the
    Info group lines (or none). `rings` are ring-shaped hit meshes (name,
    inner radius, outer radius, x, z), placed at their centre so that they
    turn about it. `shaped(b, t)`, if given, adds models of other shapes to
    the model and hit-mesh builders (see ring_sector)."""
    level = os.path.join(out, "Data", folder)
    b, t = layered_scene(models, meshes)
    for name, inner, outer, x, z in rings:
        t.model(name, [_annulus(t, inner, outer)], translation=(x, 5, z))
    if shaped:
        shaped(b, t)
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


def ring_sector(builder, inner, outer, start, end, material=None, span=None, steps=6):
    """A piece of the band from `inner` to `outer` about the origin, from
    angle `start` to `end` (radians, counterclockwise from +x), as one part
    for `builder`. With `span` its uv maps the square picture of half size
    `span` centred on the origin, so that pieces cut from one picture of the
    whole ring show their own part of it wherever they are turned."""
    positions, uvs, indices = [], [], []
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        for r in (inner, outer):
            x, z = r * math.cos(a), r * math.sin(a)
            positions.append((x, 0.0, z))
            uvs.append(((x + span) / (2 * span), (span - z) / (2 * span)) if span else (0.0, 0.0))
        if i:
            j = 2 * i
            indices += [j - 2, j + 1, j - 1, j - 2, j, j + 1]  # wound as quad() is
    return builder.triangles(positions, indices, material, uvs)


def pointer_plate(centre, outer):
    """A dark plate with a brass pointer over the top of rings about
    `centre` whose outermost ends at `outer`."""
    def pixel(x, y, w=256, h=192):
        wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
        dx, dz = wx - centre[0], wz - centre[1]
        if outer + 2 < dz < outer + 40 and abs(dx) < (outer + 40 - dz) * 0.5:
            return (240, 200, 90, 255)
        return blend((34, 30, 28, 255), (60, 52, 46, 255), smooth_value(x, y, 14, 181))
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
        return blend((200, 150, 70, 255), (110, 78, 40, 255), min(1.0, shade + 0.2 * smooth_value(x, y, 9, 190)))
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


def write_item(out, file, name, picture):
    """An inventory item's model file in "Data/Models" (predmets.xml names
    it): one model `name`, the square `picture` the panel shows."""
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    b = Builder()
    material = b.material(name, texture=picture, render_setting="MT_TEXTURE_ALPHA_LOGO")
    b.model(name, [b.quad(-32, -32, 32, 32, material=material)])
    b.save_binary(os.path.join(models, file))


def push_entry(item, ind):
    """The Info line of the puzzle's scene where record `ind` takes `item`."""
    return '\n    <push><Object Name="%s" ind="%d"/></push>' % (item, ind)


def push_pieces_entry(item, pieces):
    """The Info line of a push task made of pieces: `item` is used on any of
    `pieces`, (number, record) each; with the last piece it is used up."""
    kusok = "".join('<Kusok num="%d" ind="%d"/>' % piece for piece in pieces)
    return '\n    <push><Object Name="%s">%s</Object></push>' % (item, kusok)


def bag_until_in(task, items, panel):
    """The action `panel`: the panel shows the bag while any of the push
    tasks `items` (of `task` "Sadanie_simple" or "Sadanie_complex") is not
    done."""
    return '<Action Name="%s">%s\n</Action>' % (panel, "".join(
        '\n  <if><NoDelete Type="%s" par1="push" par2="%s"/><Actions><Visible Type="GamePanel" par1="push"/>'
        '</Actions></if>' % (task, item) for item in items))


def start_when_in(task, items, test, text, start):
    """The action `test`: with every push task of `items` done, the panel
    shows the task `text` and the puzzle's start action `start` (also
    written, empty: the script answers it) runs 0.1 s later."""
    done = "".join('\n    <Delete Type="%s" par1="push" par2="%s"/>' % (task, item) for item in items)
    return ('<Action Name="%s">\n  <if>%s\n    <Actions>\n'
            '      <Visible Type="GamePanel" par1="minigame" par2="%s"/>\n'
            '      <Run Type="ActionE" par1="%s" time="0.1"/>\n    </Actions>\n  </if>\n</Action>\n'
            '<Action Name="%s"/>') % (test, done, text, start, start)


def pushed_item_episode(item, text, start, what, shown=None):
    """The episode's part for a puzzle started by an item found in its room
    (`what` says what it is) and put in place in the puzzle (a push task):
    found, it goes into the bag; the panel shows the bag until it is in
    place (the episode's `text` shows the task on every visit first), then
    the task `text`; put in, the object `shown` (if any) shows
    and the script's start action `start` runs once the click that put it
    there is over (a part held as it starts would count as pressed).
    Answers episode()'s back_beg, back_start, actions, room_beg and
    room_actions."""
    panel = "a_%s_panel" % item.lower()
    hide = '\n<Visible Type="Obj" par1="%s" par_i1="0"/>' % shown if shown else ""
    show = '\n  <Visible Type="Obj" par1="%s" par_i1="1" par2="alpha+_0.5"/>' % shown if shown else ""
    return dict(
        back_beg='<Open Type="Sadanie_simple" par1="push" par2="%s"/>%s' % (item, hide),
        back_start='<Run Type="ActionE" par1="%s"/>' % panel,
        actions="""
<!-- the panel: the bag instead of the task until %(what)s is in place -->
<Action Name="%(panel)s">
  <if>
    <NoDelete Type="Sadanie_simple" par1="push" par2="%(item)s"/>
    <Actions><Visible Type="GamePanel" par1="push"/></Actions>
  </if>
</Action>
<!-- %(what)s put in place: the puzzle starts once the click is over -->
<Action Name="del_push_%(item)s">
  <Delete Type="Predmet" par1="%(item)s"/>%(show)s
  <Visible Type="GamePanel" par1="minigame" par2="%(text)s"/>
  <Run Type="ActionE" par1="%(start)s" time="0.5"/>
</Action>
<Action Name="%(start)s"/>""" % dict(what=what, panel=panel, item=item, text=text, show=show, start=start),
        room_beg='<Open Type="Sadanie_simple" par1="find" par2="%s"/>' % item,
        room_actions="""
<!-- %s, found -->
<Action Name="del_find_%s">
  <Add Type="Predmet" par1="%s"/>
</Action>""" % (what, item, item))
def _segment_distance(x, z, a, b):
    """The distance from (x, z) to the segment from a to b."""
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / float(dx * dx + dz * dz)))
    return math.hypot(x - ax - t * dx, z - az - t * dz)


# The rooms a puzzle can hang in: scene stem, object code, word on the hall's
# board, what its way back is called.
ROOM_CODES = {"Back_45": "B45", "Back_14": "B14", "Back_25": "B25"}
ROOM_WORDS = {"Back_45": "the hall", "Back_14": "the cellar", "Back_25": "the loft"}


WAY_BACK_SIGN = "S_Strelka_nazad"   # the sign drawn over a mini-game's way back
WAY_BACK_SIGN_HALF = (60, 30)


def way_back(place, depth, records, models, meshes):
    """The way from a mini-game's scene back to its room: a hit mesh in the
    bottom right corner, just above the panel (which covers the scene's
    bottom in mini-game mode) and clear of every puzzle's pieces, where the
    cursor turns into the arrow: its portal `place.way_back` ("B49Back25"),
    the arrow's model at `depth`, and its camera target; and, drawn under it
    at the same place, the sign WAY_BACK_SIGN (the portal's own arrow is
    only the cursor). Answers its Info line for write_puzzle_scene."""
    name = place.way_back
    x, z = WAY_BACK_AT
    records.append((WAY_BACK_SIGN, "", "the way back's sign: an arrow and BACK"))
    models.append((WAY_BACK_SIGN, "AMBR_WS_back_sign.png") + WAY_BACK_SIGN_HALF + (x, depth, z, 0))
    portal = len(records)
    records.append(("TPO_" + name, "TPO_" + name, "the way back to %s" % ROOM_WORDS[place.room]))
    models.append(("TPO_" + name, ARROW, 28, 28, x, depth, z, 0))
    meshes.append(("TPO_" + name, WAY_BACK_HALF[0], WAY_BACK_HALF[1], x, z, 0))
    records.append(("", "TPOC_" + name, "its camera target"))
    meshes.append(("TPOC_" + name, 10, 10, x, z + 20, 0))
    return '    <portal><Object Name="%s" ind="%d"/></portal>' % (name, portal)


def shown_lines(names, visible):
    """The episode's steps that show (`visible` 1) or hide (0) each object
    of `names`, no fade."""
    return ['<Visible Type="Obj" par1="%s" par_i1="%d"/>' % (name, visible) for name in names]


def episode(text=None, complete=None, start=None, back_beg="", back_start="", actions="", room_beg="",
            room_actions="", episode_actions="", note="", clue=None):
    """A puzzle's part of the Workshop episode, as its module's `EPISODE`:
    - `text`: a mini-game's task text key, shown by the panel in mini-game
      mode (the skip button in place of the hint) on every visit;
    - `complete`: the action its script runs once solved; the Workshop
      writes it: the puzzle's task in its room deleted, its counts down, the
      way back (a cabinet closes as finished);
    - `start`: an action its script waits for, run 0.1 s after the scene's
      start (a start among the scene's own start steps would be undone);
    - the rest are XML lines added as they stand: `back_beg` and
      `back_start` to the puzzle scene's first-visit and every-visit
      actions, `actions` to its actions, `room_beg` and `room_actions` to
      its room's, `episode_actions` to the episode's own; `note` a comment
      saying what solves it;
    - `clue`: a close-up's task line (a text key of "k_game_text"), shown
      at the top each time it opens, as a mini-game's `text` is."""
    return dict(text=text, complete=complete, start=start, back_beg=back_beg, back_start=back_start,
                actions=actions, room_beg=room_beg, room_actions=room_actions,
                episode_actions=episode_actions, note=note, clue=clue)


def room_object(name, picture, half, at, kind="find", depth=3, hit_half=None):
    """An object a puzzle puts in its room, for its module's ROOM_OBJECTS:
    an item to find there (`kind` "find"), a thing to click ("mouse"), or
    another kind of the room's Info table. `picture` is written by the
    module's write(); `half` its half width and height, `at` its (x, z);
    its hit mesh is "T" + the kind's first letter in capitals + "_" + name
    ("TF_B54Knopka"), `hit_half` its half size if not the picture's. The
    slots' rows are kept clear of: use the floor below them or the wall
    right of them (docs/formats.md, "Greta's Workshop")."""
    return dict(name=name, picture=picture, half=half, at=at, kind=kind, depth=depth,
                hit_half=hit_half or half)


# Every name above, the pictures' helpers with a leading underscore too, for
# the puzzles' modules' `from .common import *`.
__all__ = [name for name in dir() if not name.startswith("__")]
