"""The bolts and key ("Data/Regions/Back_9_reg_2.xml"), in a cellar cabinet."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The bolts and key ("Data/Regions/Back_9_reg_2.xml"), in a cellar cabinet ---------
# A steel hatch on the cabinet's back wall with an empty bolt hole at each
# corner; below it a shelf where four bolts stand in a rack and a spanner
# lies. The script (CRegion_9_2) carries a bolt on the cursor to a hole and
# sets it there ("a_b9_postavit_bolt_<n>": the episode shows the bolt
# standing loose in hole n), then the spanner screws each set bolt home
# ("a_b9_zakrutit_bolt_<n>": the bolt seated). What the holes and the rack
# show is saved with the scene: each visit the episode reads it back into
# the script through its state actions before play starts.
HOLES = [(-130, 150), (130, 150), (-130, 30), (130, 30)]  # hole 1..4: the hatch's corners
HOLE_HALF = 34
BOLTS = [(-250, -150), (-190, -150), (-130, -150), (-70, -150)]  # bolt 1..4 in the rack
BOLT_HALF = (16, 48)      # standing: the head at the top
KEY = (140, -150)         # the spanner, its ring end left
KEY_HALF = (80, 28)
HATCH = (-175, 175, -15, 195)  # left, right, bottom, top
SHELF_TOP = -88

STEEL = (150, 156, 164, 255)
STEEL_DARK = (70, 74, 80, 255)


def _hexagon(dx, dy, radius, turn):
    """Whether (dx, dy) lies inside the regular hexagon of circumradius
    `radius` turned by `turn` radians."""
    r = math.hypot(dx, dy)
    if r == 0:
        return True
    sector = (math.atan2(dy, dx) - turn) % (math.pi / 3)
    return r <= radius * math.cos(math.pi / 6) / math.cos(sector - math.pi / 6)


def cabinet_back(x, y, w=512, h=384):
    """The cabinet's inside: dark boards, the steel hatch with its four
    threaded holes, the shelf with the bolts' rack."""
    wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
    if x < 8 or x >= w - 8 or y < 8 or y >= h - 8:
        return BRASS_DARK
    colour = _wood(x // 2, y // 2, 311, dark=(46, 32, 24, 255), lit=(88, 62, 40, 255), plank=22)
    left, right, bottom, top = HATCH
    if left - 6 < wx < right + 6 and bottom - 6 < wz < top + 6:
        colour = (30, 30, 34, 255)  # the opening's rim, round the hatch
    if left < wx < right and bottom < wz < top:
        edge = min(wx - left, right - wx, wz - bottom, top - wz)
        colour = blend(STEEL, (110, 116, 124, 255), 0.5 * smooth_value(x, y, 40, 312) + 0.2 * (wx - left) / (right - left))
        if edge < 5:  # the bevel: lit along the top and left, shaded along the bottom and right
            lit = edge in (wx - left, top - wz)
            colour = blend((200, 206, 214, 255), STEEL_DARK, 0.2 if lit else 0.8)
        if abs(wz - 90) < 3 and left + 50 < wx < right - 50:
            colour = STEEL_DARK  # a seam across the hatch
    for hx, hz in HOLES:
        d = math.hypot(wx - hx, wz - hz)
        if d < 15:
            return (14, 14, 16, 255)  # the hole
        if d < 20:
            return (64, 66, 70, 255) if int(math.atan2(wz - hz, wx - hx) * 8) % 2 else (40, 42, 46, 255)  # its thread
        if d < 24:
            return blend(colour, (20, 20, 22, 255), 0.5)  # a worn ring where a bolt was
    if wz < SHELF_TOP:
        colour = _wood(x // 2, y // 2, 313, dark=(70, 50, 32, 255), lit=(128, 92, 58, 255), plank=40)
        if wz > SHELF_TOP - 6:
            colour = (150, 112, 72, 255)  # the shelf's front edge
        rack_left, rack_right = BOLTS[0][0] - 34, BOLTS[-1][0] + 34
        if rack_left < wx < rack_right and -206 < wz < -184:
            colour = (150, 112, 72, 255) if wz > -188 else (84, 60, 38, 255)  # the rack's rail
    return colour


def standing_bolt(x, y, w=32, h=96):
    """A bolt standing upright: the hexagon head at the top, the threaded
    shank below."""
    cx = w / 2 - 0.5
    if 2 <= y < 22 and abs(x - cx) < 14:
        shade = abs(x - cx) / 14
        colour = blend((214, 218, 224, 255), STEEL_DARK, shade ** 1.5)
        return colour if abs(x - cx) < 13 or y > 4 else CLEAR
    if 22 <= y < 26 and abs(x - cx) < 12:
        return (120, 124, 130, 255)  # the collar
    if 26 <= y < 92 and abs(x - cx) < 8:
        tip = 8 - max(0, y - 86)
        if abs(x - cx) >= tip:
            return CLEAR
        colour = blend((196, 200, 206, 255), STEEL_DARK, abs(x - cx) / 8)
        if (y - int(x * 0.4)) % 5 == 0:
            colour = blend(colour, (40, 42, 46, 255), 0.6)  # the thread
        return colour
    return CLEAR


def bolt_in_hole(screwed):
    """A bolt seen from the front in its hole: loose it sits askew and
    proud of the hatch, casting a shadow, the thread showing round it;
    screwed home it sits square on a bright washer."""
    def pixel(x, y, w=64, h=64):
        dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
        if screwed:
            if _hexagon(dx, dy, 17, 0):
                colour = blend((226, 230, 236, 255), STEEL_DARK, (dx + dy + 24) / 60)
                if abs(dx) < 1.5 and abs(dy) < 11:
                    colour = (50, 52, 56, 255)  # a slot, standing upright
                return colour
            d = math.hypot(dx, dy)
            if d < 24:
                return blend((236, 206, 120, 255), BRASS_DARK, d / 24)  # the washer
            return CLEAR
        hx, hy = dx + 4, dy + 5  # the head, raised towards the light (up and left)
        if _hexagon(hx, hy, 17, 0.35):
            colour = blend((200, 204, 210, 255), STEEL_DARK, (hx + hy + 24) / 50)
            if abs(hx * 0.6 - hy * 0.8) < 1.5 and math.hypot(hx, hy) < 10:
                colour = (50, 52, 56, 255)  # a slot, askew
            return colour
        if _hexagon(dx - 3, dy - 3, 17, 0.35):
            return (10, 10, 12, 190)  # its shadow: the bolt is not down yet
        d = math.hypot(dx, dy)
        if d < 20:
            return (120, 124, 130, 255) if int(math.atan2(dy, dx) * 8) % 2 else (70, 74, 80, 255)  # the thread
        return CLEAR
    return pixel


def spanner(x, y, w=160, h=56):
    """A spanner lying on the shelf: a ring at the left end, the handle to
    the right."""
    ring_x, ring_y = 28, 28
    d = math.hypot(x + 0.5 - ring_x, y + 0.5 - ring_y)
    if d < 26:
        if _hexagon(x + 0.5 - ring_x, y + 0.5 - ring_y, 13, 0):
            return CLEAR  # the ring's hexagon hole
        return blend((220, 224, 230, 255), STEEL_DARK, d / 30 + 0.3 * (y / h))
    if 46 <= x < 154 and abs(y + 0.5 - ring_y) < 10 - 3 * (x - 46) / 108:
        colour = blend((210, 214, 220, 255), STEEL_DARK, abs(y + 0.5 - ring_y) / 12 + 0.15)
        if 80 <= x < 140 and abs(y + 0.5 - ring_y) < 3:
            colour = (130, 40, 34, 255)  # the red grip mark
        return colour
    if 38 <= x < 52 and abs(y + 0.5 - ring_y) < 12:
        return blend((200, 204, 210, 255), STEEL_DARK, 0.4)  # the neck
    return CLEAR


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    pictures = {"AMBR_R92_back.png": (512, 384, cabinet_back), "AMBR_R92_bolt.png": (32, 96, standing_bolt),
                "AMBR_R92_loose.png": (64, 64, bolt_in_hole(False)),
                "AMBR_R92_screwed.png": (64, 64, bolt_in_hole(True)), "AMBR_R92_key.png": (160, 56, spanner)}
    for name, (w, h, pixel) in pictures.items():
        write_png(os.path.join(textures, name), w, h, pixel)
    records = [("S_B9R2Fon", "TS_B9R2Fon", "the cabinet's inside: the hatch and the shelf, catches misses")]
    models = [("S_B9R2Fon", "AMBR_R92_back.png", 300, 220, 0, 0, 0, 0)]
    meshes = [("TS_B9R2Fon", 300, 220, 0, 0, 0)]
    for n, (x, z) in enumerate(HOLES, 1):
        records += [("S_B9R2BoltStoit_%02d" % n, "", "a bolt set loose in hole %d" % n),
                    ("S_B9R2BoltZakruchen_%02d" % n, "", "a bolt screwed home in hole %d" % n),
                    ("", "T_Bolt%d" % n, "hole %d: where a bolt is set" % n),
                    ("", "T_Klyuch%d" % n, "hole %d: where the spanner screws it" % n)]
        models += [("S_B9R2BoltStoit_%02d" % n, "AMBR_R92_loose.png", HOLE_HALF, HOLE_HALF, x, 1, z, 0),
                   ("S_B9R2BoltZakruchen_%02d" % n, "AMBR_R92_screwed.png", HOLE_HALF, HOLE_HALF, x, 1, z, 0)]
        meshes += [("T_Bolt%d" % n, HOLE_HALF, HOLE_HALF, x, z, 0), ("T_Klyuch%d" % n, HOLE_HALF, HOLE_HALF, x, z, 0)]
    for n, (x, z) in enumerate(BOLTS, 1):
        records.append(("S_BoltLejit_%02d" % n, "T_TakeBolt%d" % n, "bolt %d in the rack" % n))
        models.append(("S_BoltLejit_%02d" % n, "AMBR_R92_bolt.png", BOLT_HALF[0], BOLT_HALF[1], x, 2, z, 0))
        meshes.append(("T_TakeBolt%d" % n, BOLT_HALF[0] + 8, BOLT_HALF[1], x, z, 0))
    records.append(("SF_B9R2Klyuch", "T_TakeKlyuch", "the spanner on the shelf"))
    models.append(("SF_B9R2Klyuch", "AMBR_R92_key.png", KEY_HALF[0], KEY_HALF[1], KEY[0], 3, KEY[1], 0))
    meshes.append(("T_TakeKlyuch", KEY_HALF[0], KEY_HALF[1], KEY[0], KEY[1], 0))
    write_puzzle_scene(out, "Regions", place.scene, "the bolts and the spanner, in a cellar cabinet",
                       "tools/puzzles/bolts.py", records, models, meshes)


def _each(lines):
    """`lines` (a pattern of n) for the four holes or bolts."""
    return "\n".join(lines % dict(n=n) for n in range(1, 5))


EPISODE = episode(
    clue="t_clue_bolts",
    complete="a_bolti_final_b9_r2",
    note="done when the four bolts are set in the hatch's holes and each is screwed home with the spanner",
    actions='''
<!-- first visit: nothing in the holes -->
<Action Name="a_back_beg">
%(hide)s
</Action>
<!-- every visit: once the script has bound its names (and the first visit
     has emptied the holes), what the holes and the rack show goes back into
     the script, then play starts -->
<Action Name="a_back_start">
  <Run Type="ActionE" par1="a_b9r2_restore" time="0.1"/>
</Action>
<Action Name="a_b9r2_restore">
%(restore)s
  <Run Type="ActionE" par1="a_bolti_b9_r2_start"/>
</Action>
%(branches)s
<!-- the script's state actions and its start -->
%(states)s
<Action Name="a_bolti_b9_r2_start"/>
<!-- a bolt set: it stands loose in its hole; screwed: it sits home -->
%(shown)s
<!-- an empty-handed click on a hole: what it needs -->
<Action Name="a_b9_r2_bolt_text">
  <Visible Type="TopText" par1="t_bolts_need_bolt"/>
</Action>
<Action Name="a_b9_r2_klyuch_text">
  <Visible Type="TopText" par1="t_bolts_need_key"/>
</Action>''' % dict(
        hide=_each('  <Visible Type="Obj" par1="S_B9R2BoltStoit_%(n)02d" par_i1="0"/>\n'
                   '  <Visible Type="Obj" par1="S_B9R2BoltZakruchen_%(n)02d" par_i1="0"/>'),
        restore=_each('  <Run Type="ActionE" par1="a_b9r2_restore_bolt_%(n)d"/>\n'
                      '  <Run Type="ActionE" par1="a_b9r2_restore_hole_%(n)d"/>'),
        branches=_each('<Action Name="a_b9r2_restore_bolt_%(n)d">\n'
                       '  <if><Visible Type="Obj" par1="S_BoltLejit_%(n)02d"/>\n'
                       '    <Actions><Run Type="ActionE" par1="a_bolt_lejit_b9_r2_%(n)d"/></Actions></if>\n'
                       '</Action>\n'
                       '<Action Name="a_b9r2_restore_hole_%(n)d">\n'
                       '  <if><Visible Type="Obj" par1="S_B9R2BoltZakruchen_%(n)02d"/>\n'
                       '    <Actions><Run Type="ActionE" par1="a_bolt_zakruchen_b9r2_%(n)d"/></Actions></if>\n'
                       '  <if><Visible Type="Obj" par1="S_B9R2BoltStoit_%(n)02d"/>\n'
                       '    <Actions><Run Type="ActionE" par1="a_bolt_stoit_b9r2_%(n)d"/></Actions></if>\n'
                       '</Action>'),
        states=_each('<Action Name="a_bolt_lejit_b9_r2_%(n)d"/>\n<Action Name="a_bolt_stoit_b9r2_%(n)d"/>\n'
                     '<Action Name="a_bolt_zakruchen_b9r2_%(n)d"/>'),
        shown=_each('<Action Name="a_b9_postavit_bolt_%(n)d">\n'
                    '  <Visible Type="Obj" par1="S_B9R2BoltStoit_%(n)02d" par_i1="1"/>\n'
                    '</Action>\n'
                    '<Action Name="a_b9_zakrutit_bolt_%(n)d">\n'
                    '  <Visible Type="Obj" par1="S_B9R2BoltStoit_%(n)02d" par_i1="0"/>\n'
                    '  <Visible Type="Obj" par1="S_B9R2BoltZakruchen_%(n)02d" par_i1="1" par2="alpha+_0.3"/>\n'
                    '</Action>')))
