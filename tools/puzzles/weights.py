"""The nested weights ("Data/Level/Back_47_MG7.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The nested weights ("Data/Level/Back_47_MG7.xml"), behind a cellar door -----
# Five weights on five rails along x, one above the other; the middle
# column (x 0) is where each belongs. The script (CLevel_47_MG7) keeps each
# weight's rank, start and rail ends in its own table and draws the weights,
# their lamps and the six progress bars after the backdrop "S_Back" (their
# records lie under it), then "S_Kusok_01", the column's brass cap, over
# them. A bar is its red fill "S_Progress_%02d" under a mask
# "S_AlfaProgressa_%02d" that only writes the depth: the script scales the
# mask in x by what is still to do (1 to 0) and the fill shows where the mask
# is not. The mask's origin is the bar's right end, so the fill grows from
# the left; the bar's frame is painted on the backdrop. Weights 2 and 3 ("S_Begynok_02", "_03") are the items "B47Gruzik1"
# and "B47Gruzik2", found on the cellar floor and put on their rails by push
# tasks; with both in place the episode starts the puzzle.
RAIL_Z = [250, 150, 50, -50, -150]      # weight w's rail, top to bottom
# The script's table, for the rails drawn on the backdrop: start x, rail ends.
RAILS = [(59, -42, 159), (-126, -141, 264), (229, -148, 275), (-120, -130, 43), (-30, -241, 157)]
RANKS = [1, 4, 5, 3, 2]
WEIGHT_HALF = (34, 30)
# The script sets the weights and their lamps to 3D drawing, through the
# scene camera's perspective from (0, 1010, 0): at height 83 it sees them one
# to one, so they cover their hit meshes.
WEIGHT_Y = 83
BAR_Z = -250
BAR_HALF = (34, 9)
ITEMS = [("B47Gruzik1", 1, (-190, -235)), ("B47Gruzik2", 2, (190, -250))]  # item, its weight, on the cellar floor
TINTS = [(170, 120, 70), (120, 150, 190), (190, 110, 110), (120, 170, 120), (180, 160, 90)]


def bar_x(bar):
    """The middle of progress bar `bar` (0 to 5)."""
    return -275 + 110 * bar


def weights_back(x, y, w=256, h=192):
    """The frame: five rails with their end stops, the middle column, the
    bars' frames below; the rails of the two missing weights faintly show
    where each goes."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    for bar in range(6):
        dx, dz = abs(wx - bar_x(bar)), abs(wz - BAR_Z)
        if dx < BAR_HALF[0] + 8 and dz < BAR_HALF[1] + 8:
            # the bar's groove, dark where its fill has not come yet (the fill
            # covers all of it), in a brass frame
            return BRASS if dx > BAR_HALF[0] - 1 or dz > BAR_HALF[1] - 1 else (20, 16, 14, 255)
    colour = blend((46, 40, 36, 255), (70, 60, 52, 255), 0.3 + 0.5 * smooth_value(x, y, 16, 701))
    if abs(wx) < WEIGHT_HALF[0] + 8 and -210 < wz < 300:
        colour = blend(colour, (110, 96, 60, 255), 0.35)  # the middle column
        if abs(abs(wx) - WEIGHT_HALF[0] - 6) < 2:
            return BRASS_DARK
    for n, (z, (start, low, high)) in enumerate(zip(RAIL_Z, RAILS)):
        if low - WEIGHT_HALF[0] - 4 <= wx <= high + WEIGHT_HALF[0] + 4 and abs(wz - z) < 4:
            return (24, 22, 20, 255)
        for end in (low - WEIGHT_HALF[0] - 6, high + WEIGHT_HALF[0] + 6):
            if abs(wx - end) < 3 and abs(wz - z) < 22:
                return BRASS
        # the rank marks at the rail's left: one dot a rank
        for r in range(RANKS[n]):
            if math.hypot(wx - (-470 + 14 * r), wz - z) < 4:
                return BRASS
        if any(weight == n for _, weight, _ in ITEMS):
            dx, dz = abs(wx - start), abs(wz - z)
            if WEIGHT_HALF[0] - 2 < max(dx, dz * WEIGHT_HALF[0] / WEIGHT_HALF[1]) < WEIGHT_HALF[0] and \
                    (int(wx) // 8 + int(wz) // 8) % 2 == 0:
                return (150, 130, 100, 255)
    return colour


def weight_picture(tint):
    def pixel(x, y, w=64, h=64):
        dx, dy = abs(x + 0.5 - 32), abs(y + 0.5 - 32)
        if dx > 31 or dy > 28:
            return CLEAR
        if dx > 28 or dy > 25:
            return blend(tint + (255,), (20, 16, 14, 255), 0.6)
        light = max(0.0, (64 - x - y) / 64)
        colour = blend(tint + (255,), (255, 250, 230, 255), 0.3 * light)
        if abs(x + 0.5 - 32) < 2:
            colour = blend(colour, (30, 24, 20, 255), 0.7)  # the notch that meets the column
        return colour
    return pixel


def lamp_picture(colour):
    def pixel(x, y, w=16, h=16):
        d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
        return CLEAR if d > 7 else blend((255, 255, 255, 255), colour + (255,), d / 7)
    return pixel


def eye_picture(x, y, w=16, h=16):
    d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
    return CLEAR if d > 7 else (255, 250, 200, int(255 * (1 - d / 7)))


def bar_fill_picture(x, y, w=64, h=16):
    return (200, 70, 50, 230)


def cap_picture(x, y, w=64, h=32):
    dx = abs(x + 0.5 - 32)
    return BRASS if dx < 30 - y * 0.6 else CLEAR


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B47MG7_back.png"), 256, 192, weights_back)
    for n, tint in enumerate(TINTS):
        write_png(os.path.join(textures, "AMBR_B47MG7_weight_%d.png" % (n + 1)), 64, 64, weight_picture(tint))
    write_png(os.path.join(textures, "AMBR_B47MG7_green.png"), 16, 16, lamp_picture((80, 230, 90)))
    write_png(os.path.join(textures, "AMBR_B47MG7_red.png"), 16, 16, lamp_picture((230, 70, 50)))
    write_png(os.path.join(textures, "AMBR_B47MG7_eye.png"), 16, 16, eye_picture)
    write_png(os.path.join(textures, "AMBR_B47MG7_fill.png"), 64, 16, bar_fill_picture)
    write_png(os.path.join(textures, "AMBR_B47MG7_cap.png"), 64, 32, cap_picture)
    records, models, meshes = [], [], []
    # The push places first: of equal heights they are picked before the
    # weights' own hit meshes.
    pushes = []
    for item, n, _ in ITEMS:
        pushes.append((item, len(records)))
        records.append(("", "TP_" + item, "weight %d's place on its rail: the push task %s puts it there" % (n + 1, item)))
        meshes.append(("TP_" + item, WEIGHT_HALF[0] + 4, WEIGHT_HALF[1] + 4, RAILS[n][0], RAIL_Z[n], 0))
    hw, hh = WEIGHT_HALF
    for n, (z, (start, _, _)) in enumerate(zip(RAIL_Z, RAILS)):
        weight = "S_Begynok_%02d" % (n + 1)
        records.append((weight, "T_Begynok_%02d" % (n + 1), "weight %d, drawn by the script" % (n + 1)))
        models.append((weight, "AMBR_B47MG7_weight_%d.png" % (n + 1), hw, hh, start, WEIGHT_Y, z, 0))
        meshes.append(("T_Begynok_%02d" % (n + 1), hw, hh, start, z, 0))
        for lamp, dx in (("Red", -14), ("Green", 14)):
            name = "S_%s_%02d" % (lamp, n + 1)
            records.append((name, "", "weight %d's %s lamp, drawn by the script" % (n + 1, lamp.lower())))
            models.append((name, "AMBR_B47MG7_%s.png" % lamp.lower(), 6, 6, start + dx, WEIGHT_Y, z + hh - 10, 0))
        for eye, dx in ((2 * n + 2, -22), (2 * n + 3, 22)):
            name = "A_Glaz_%02d" % eye
            records.append((name, "", "a glint of weight %d in the middle, drawn by the script" % (n + 1)))
            models.append((name, "AMBR_B47MG7_eye.png", 7, 7, dx, 3, z - hh + 10, 0))
    for bar in range(6):
        records.append(("S_AlfaProgressa_%02d" % (bar + 1), "", "progress bar %d's mask, drawn by the script" % (bar + 1)))
        records.append(("S_Progress_%02d" % (bar + 1), "", "progress bar %d's fill, drawn by the script" % (bar + 1)))
        models.append(("S_Progress_%02d" % (bar + 1), "AMBR_B47MG7_fill.png", BAR_HALF[0], BAR_HALF[1], bar_x(bar), 3,
                       BAR_Z, 0))
    records.append(("S_Kusok_01", "", "the middle column's cap, drawn by the script over the weights"))
    models.append(("S_Kusok_01", "AMBR_B47MG7_cap.png", 40, 20, 0, 3, 318, 0))
    records.append(("S_Back", "TS_Back", "the frame, over the script's own records"))
    models.append(("S_Back", "AMBR_B47MG7_back.png", 512, 384, 0, 4, 0, 0))
    meshes.append(("TS_Back", 512, 384, 0, 0, 0))
    info = way_back(place, 5, records, models, meshes)
    info += "\n    <push>%s</push>" % "".join('<Object Name="%s" ind="%d"/>' % push for push in pushes)
    write_puzzle_scene(out, "Level", place.scene, "the nested weights, behind a door in the cellar",
                       "tools/puzzles/weights.py", records, models, meshes, info, shaped=_bar_masks)
    # The two weights as items: the inventory's model and the floor's picture.
    for number, (item, n, _) in enumerate(ITEMS, 1):
        b = Builder()
        b.model("P_" + item, [b.quad(-32, -32, 32, 32, material=textured_material(b, "AMBR_B47MG7_weight_%d.png" % (n + 1)))])
        b.save_binary(os.path.join(out, "Data", "Models", "AMBR_P_b47_weight%d.qrnm" % number))


def _bar_masks(b, t):
    """shaped(b, t) for write_puzzle_scene: each bar's mask, the bar's size,
    placed at the bar's right end and reaching left from it (the picture is
    the fill's: a mask is never drawn in colour)."""
    hw, hh = BAR_HALF
    for bar in range(6):
        b.model("S_AlfaProgressa_%02d" % (bar + 1), [b.quad(-2 * hw, -hh, 0, hh, material=textured_material(b, "AMBR_B47MG7_fill.png"))],
                translation=(bar_x(bar) + hw, 2, BAR_Z))


ROOM_OBJECTS = [room_object(item, "AMBR_B47MG7_weight_%d.png" % (n + 1), (20, 18), at, "find", hit_half=(24, 22))
                for item, n, at in ITEMS]


_ITEMS = [item for item, _, _ in ITEMS]


def _each(template):
    return "".join(template % dict(item=item, n=n, number=index + 1) for index, (item, n, _) in enumerate(ITEMS))


EPISODE = episode(
    text="t_weights",
    complete="a_Back_47_MG7_complete",
    back_beg=_each('<Open Type="Sadanie_simple" par1="push" par2="%(item)s"/>'),
    back_start='<Run Type="ActionE" par1="a_b47mg7_panel"/>\n<Run Type="ActionE" par1="a_b47mg7_tell_missing" time="1"/>',
    actions="""
<!-- the panel: the bag instead of the task until both weights are in place -->
%s
<!-- and, a moment after the door opens, a tip says what is missing -->
%s
<!-- until both are in, the weights do not move: a press on a weight or
     on the frame (a carried weight beside its place too) says why again -->
%s
<!-- in play, the script's word for two moves that do nothing: a weight
     clicked where a drag moves it, a group held by a lighter member. These
     tips and the one above show in the band over the top rail: the usual
     box, deeper and lower, would hide the top rail and the places that
     sparkle -->
<Action Name="a_b47mg7_tell_drag">
  <Visible Type="TopText" par1="t_weights_drag" par3="tips_top_gp"/>
</Action>
<Action Name="a_b47mg7_tell_held">
  <Visible Type="TopText" par1="t_weights_held" par3="tips_top_gp"/>
</Action>
<!-- a weight put on its rail: the script draws it; the start test follows
     once the click is over -->%s
<!-- run by the script on every visit: with both weights in place it starts -->
%s""" % (
        bag_until_in("Sadanie_simple", _ITEMS, "a_b47mg7_panel"),
        '<Action Name="a_b47mg7_tell_missing">%s\n</Action>' % "".join(
            '\n  <if><NoDelete Type="Sadanie_simple" par1="push" par2="%s"/><Actions>'
            '<Visible Type="TopText" par1="t_weights_missing" par3="tips_top_gp"/></Actions></if>' % item
            for item in _ITEMS),
        "\n".join('<Action Name="%s">\n  <Run Type="ActionE" par1="a_b47mg7_tell_missing"/>\n</Action>' % name
                  for name in ["mc_empty"] + ["mc_T_Begynok_%02d" % (n + 1) for n in range(len(RAIL_Z))]),
        _each('\n<Action Name="del_push_%(item)s">\n  <Delete Type="Predmet" par1="%(item)s"/>\n'
              '  <Run Type="ActionE" par1="a_b47mg7_stone_pushed_%(number)02d"/>\n'
              '  <Run Type="ActionE" par1="a_b47_mg7_test_start" time="0.5"/>\n</Action>\n'
              '<Action Name="a_b47mg7_stone_pushed_%(number)02d"/>'),
        start_when_in("Sadanie_simple", _ITEMS, "a_b47_mg7_test_start", "t_weights", "a_start_minigame_b47mg7")),
    room_beg=_each('<Open Type="Sadanie_simple" par1="find" par2="%(item)s"/>'),
    room_actions=_each('\n<!-- a weight, found -->\n<Action Name="del_find_%(item)s">\n'
                       '  <Add Type="Predmet" par1="%(item)s"/>\n</Action>'),
    note="done when all five weights stand in the middle column, once the two weights from the cellar floor are in")
