"""The clock ("Data/Regions/Back_17_reg_1.xml"), in a cellar cabinet."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The clock ("Data/Regions/Back_17_reg_1.xml"), in a cellar cabinet ----------------
# A wall clock opened up: its works lack a gear. The gear lies on the loft's
# floor by the cat (the loft's find "B25Shesternya" gives the item
# "B17Shesternya"); once the clock has been seen, the loft opens zoomed on
# the cat (the stand-in task ("find", "fake_camera_moveB25"), see
# tools/puzzles/workshop.py) until the cat is clicked;
# put on the empty axle ("push" "B17Shesternya") it is drawn in from then on
# (CRegion_17_1 draws "O_Shesternya_01" from "del_push_B17Shesternya"), the
# hands move on and the clock ticks: done.
AXLE = (-60, 10)


def clock_back(x, y, w=256, h=192):
    """The clock's open case: a brass plate with the other gears and an
    empty axle."""
    wx, wz = -300 + x * 600 / w, 220 - y * 440 / h
    if x < 6 or x >= w - 6 or y < 6 or y >= h - 6:
        return (60, 40, 26, 255)
    colour = blend((150, 116, 60, 255), (190, 150, 84, 255), smooth_value(x, y, 10, 211))
    for cx, cz, r in [(70, 60, 62), (150, -90, 44), (-150, -110, 40)]:
        d = math.hypot(wx - cx, wz - cz)
        teeth = 0.5 + 0.5 * math.copysign(1, math.sin(14 * math.atan2(wz - cz, wx - cx)))
        if d < r + 6 * teeth:
            colour = blend((220, 180, 100, 255), (120, 88, 40, 255), d / (r + 6))
            if d < 8:
                colour = (50, 40, 30, 255)
    if math.hypot(wx - AXLE[0], wz - AXLE[1]) < 7:
        colour = (40, 36, 34, 255)  # the empty axle
    elif math.hypot(wx - AXLE[0], wz - AXLE[1]) < 56 and (x + y) % 9 == 0:
        colour = blend(colour, (255, 255, 255, 255), 0.25)  # where the gear goes, faintly marked
    return colour


def gear_picture(size):
    """The missing gear, twelve brass teeth round a hole, `size` pixels a
    side: in the clock, and on the loft's floor and the panel."""
    def pixel(x, y, w=size, h=size):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        d = math.hypot(dx, dy) / size
        tooth = 0.5 + 0.5 * math.copysign(1, math.sin(12 * math.atan2(dy, dx)))
        if d > 0.36 + 0.1 * tooth or d < 0.1:
            return CLEAR
        return blend((240, 200, 110, 255), BRASS_DARK, d * 2)
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_R171_back.png"), 256, 192, clock_back)
    write_png(os.path.join(textures, "AMBR_R171_gear.png"), 128, 128, gear_picture(128))
    write_png(os.path.join(textures, "AMBR_B25_gear.png"), 48, 48, gear_picture(48))
    ax, az = AXLE
    records = [("S_R171Fon", "TS_R171Fon", "the clock's works, catches misses"),
               ("R171Os", "TP_R171Os", "the empty axle: the gear goes here"),
               ("O_Shesternya_01", "", "the gear, drawn by the script once it is put in")]
    models = [("S_R171Fon", "AMBR_R171_back.png", 300, 220, 0, 0, 0, 0),
              ("R171Os", "AMBR_B16_anchor.png", 2, 2, ax, 1, az, 0),
              ("O_Shesternya_01", "AMBR_R171_gear.png", 60, 60, ax, 2, az, 0)]
    meshes = [("TS_R171Fon", 300, 220, 0, 0, 0), ("TP_R171Os", 60, 60, ax, az, 0)]
    write_puzzle_scene(out, "Regions", place.scene, "the clock, in a cellar cabinet", "tools/puzzles/clock.py",
                       records, models, meshes, '    <push><Object Name="B17Shesternya" ind="1"/></push>')
    # The gear's picture on the panel, as an item.
    b = Builder()
    material = b.material("P_Shesternya", texture="AMBR_B25_gear.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    b.model("P_Shesternya", [b.quad(-32, -32, 32, 32, material=material)])
    b.save_binary(os.path.join(out, "Data", "Models", "AMBR_P_gear.qrnm"))


EPISODE = episode(
    clue="t_clue_clock",
    complete="a_clock_done_b17r1",
    note="done when the gear found in the loft is on its axle",
    actions='''
    <Action Name="a_back_beg">
      <Open Type="Sadanie_simple" par1="push" par2="B17Shesternya"/>
      <!-- the loft opens zoomed on the cat (CLevel_25), asleep by the gear,
           until the cat is clicked -->
      <Open Type="Sadanie_simple" par1="find" par2="fake_camera_moveB25"/>
    </Action>
    <Action Name="del_push_B17Shesternya">
      <Delete Type="Predmet" par1="B17Shesternya"/>
      <Run Type="Sound" par1="17_Chasy_tikayut"/>
      <Run Type="ActionE" par1="a_clock_done_b17r1" time="1.5"/>
    </Action>
''')
