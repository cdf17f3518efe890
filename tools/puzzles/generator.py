"""The generator ("Data/Level/Back_41-1.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The generator ("Data/Level/Back_41-1.xml"), behind a cellar door --------------
# A panel with a slider on a track, three knobs and a gauge of two arrows.
# The script (CLevel_41_1) moves the slider along z and turns each knob
# with the cursor about its centre; its set points are drawn on the panel
# as green marks: the slider's at z 80 beside the track, each knob's at its
# target angle on a scale over the knob's range (a knob's pointer, drawn up,
# turns counterclockwise with its angle). The test button is a "mouse"
# object over its picture: a click is its task done ("del_mouse_B41-1Knopka",
# which the script answers); a failed test opens the task again a second
# later, and so does every visit.
SLIDER_X = 330
SLIDER_START = 0
SLIDER_TARGET = 80
SLIDER_TRACK = (-175, 246)  # the cursor's z limits
KNOBS = [  # centre (x, z), lowest, highest, target angle
    ((-29, -108), -4.22004986, 0.46889445, -0.46889445),
    ((-29, 117), -4.22004986, 0.46889445, -1.87557781),
    ((216, 157), -2.51799393, 2.51799393, 0.0),
]
KNOB_RADIUS = 40
ARROWS = [(-330, -120), (-250, -120)]  # the gauge's two arrows at rest
BUTTON = (-290, 160)
BUTTON_HALF = 36
GREEN = (90, 230, 110, 255)


def panel_back(x, y, w=512, h=384):
    """The panel: riveted steel, the slider's track with its green mark,
    each knob's scale with its green mark, the gauge's window."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    colour = blend((70, 76, 80, 255), (100, 106, 110, 255), smooth_value(x, y, 20, 411))
    if (x % 64 in (6, 7) and y % 64 in (6, 7)):
        colour = (150, 150, 146, 255)
    low, high = SLIDER_TRACK
    if abs(wx - SLIDER_X) < 8 and low - 20 < wz < high + 20:
        colour = (26, 28, 30, 255)
    if abs(wz - SLIDER_TARGET) < 4 and 16 < abs(wx - SLIDER_X) < 60:
        colour = GREEN
    for (cx, cz), lowest, highest, target in KNOBS:
        dx, dz = wx - cx, wz - cz
        r = math.hypot(dx, dz)
        if KNOB_RADIUS + 6 < r < KNOB_RADIUS + 22:
            # the pointer's direction at angle a is pi/2 + a
            a = math.atan2(dz, dx) - math.pi / 2
            a = math.atan2(math.sin(a), math.cos(a))
            off = math.atan2(math.sin(a - target), math.cos(a - target))
            if abs(off) * r < 6:
                colour = GREEN
            elif _angle_within(a, lowest, highest) and r < KNOB_RADIUS + 12:
                colour = blend(colour, (30, 30, 32, 255), 0.6)
    for ax, az in ARROWS:
        if abs(wx - (sum(p[0] for p in ARROWS) / 2)) < 90 and ARROWS[0][1] - 50 < wz < ARROWS[0][1] + 120:
            colour = (236, 230, 210, 255) if abs(wx - (sum(p[0] for p in ARROWS) / 2)) < 84 else (30, 30, 30, 255)
            if abs(wz - (ARROWS[0][1] + 35)) < 2 or abs(wz - (ARROWS[0][1] + 70)) < 2:
                colour = (200, 60, 50, 255)
    return colour


def _angle_within(a, lowest, highest):
    """Whether a facing `a` is one a knob with these limits can take."""
    for turn in (-2 * math.pi, 0, 2 * math.pi):
        if lowest <= a + turn <= highest:
            return True
    return False


def slider_picture(x, y, w=64, h=32):
    if 2 <= x < w - 2 and 2 <= y < h - 2:
        if abs(y - h // 2) < 2:
            return (30, 30, 30, 255)
        return blend((210, 210, 214, 255), (120, 120, 126, 255), y / h)
    return CLEAR


def knob_picture(x, y, w=64, h=64):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if d > 31:
        return CLEAR
    if d > 28:
        return (40, 40, 44, 255)
    return blend((80, 80, 86, 255), (30, 30, 34, 255), d / 31 + 0.2 * smooth_value(x, y, 5, 421))


def pointer_picture(x, y, w=64, h=64):
    """The knob's pointer, up from its centre."""
    if abs(x + 0.5 - 32) < 2.5 and 6 <= y < 30:
        return (245, 240, 225, 255)
    return CLEAR


def dot_picture(x, y, w=64, h=64):
    """The green dot at the pointer's tip."""
    return GREEN if math.hypot(x + 0.5 - 32, y + 0.5 - 6) < 3.5 else CLEAR


def arrow_picture(x, y, w=16, h=64):
    """An arrow of the gauge: a red needle, its point up."""
    if y < 10:
        return (210, 40, 30, 255) if abs(x + 0.5 - 8) < (y + 1) * 0.6 else CLEAR
    return (210, 40, 30, 255) if abs(x + 0.5 - 8) < 2 else CLEAR


def button_picture(lit):
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if lit:
            return (255, 240, 160, 255) if 27 < d < 31 else CLEAR
        if d > 31:
            return CLEAR
        if d > 26:
            return (50, 50, 54, 255)
        return blend((230, 60, 40, 255), (120, 20, 14, 255), max(0.0, (x + y - 30) / 70))
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    pictures = {
        "AMBR_B41-1_back.png": (512, 384, panel_back),
        "AMBR_B41-1_slider.png": (64, 32, slider_picture),
        "AMBR_B41-1_knob.png": (64, 64, knob_picture),
        "AMBR_B41-1_pointer.png": (64, 64, pointer_picture),
        "AMBR_B41-1_dot.png": (64, 64, dot_picture),
        "AMBR_B41-1_arrow.png": (16, 64, arrow_picture),
        "AMBR_B41-1_button.png": (64, 64, button_picture(False)),
        "AMBR_B41-1_button_lit.png": (64, 64, button_picture(True)),
    }
    for name, (w, h, pixel) in pictures.items():
        write_png(os.path.join(textures, name), w, h, pixel)
    records = [("S_Back", "", "the panel, its marks and the gauge's window")]
    models = [("S_Back", "AMBR_B41-1_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = []
    for n, (ax, az) in enumerate(ARROWS, 1):
        records.append(("A_strelka_%02d" % n, "", "the gauge's arrow %d" % n))
        models.append(("A_strelka_%02d" % n, "AMBR_B41-1_arrow.png", 8, 32, ax, 1, az, 0))
    records.append(("A_polzunok", "TM_B41-1polzunok", "the slider, moved by the script"))
    models.append(("A_polzunok", "AMBR_B41-1_slider.png", 40, 20, SLIDER_X, 2, SLIDER_START, 0))
    meshes.append(("TM_B41-1polzunok", 40, 20, SLIDER_X, SLIDER_START, 0))
    rings = []
    for n, ((cx, cz), _, _, _) in enumerate(KNOBS, 1):
        records.append(("A_krutilka%d" % n, "T_krutilka%d" % n, "knob %d, turned by the script" % n))
        models.append(("A_krutilka%d" % n, "AMBR_B41-1_knob.png", KNOB_RADIUS, KNOB_RADIUS, cx, 2, cz, 0))
        rings.append(("T_krutilka%d" % n, 0, KNOB_RADIUS, cx, cz))
        records.append(("A_strelka%d" % n, "", "its pointer"))
        models.append(("A_strelka%d" % n, "AMBR_B41-1_pointer.png", KNOB_RADIUS, KNOB_RADIUS, cx, 3, cz, 0))
        records.append(("A_greenTochka%d" % n, "", "the green dot at its tip"))
        models.append(("A_greenTochka%d" % n, "AMBR_B41-1_dot.png", KNOB_RADIUS, KNOB_RADIUS, cx, 4, cz, 0))
    bx, bz = BUTTON
    records.append(("S_B41-1KnopkaFon", "", "the test button"))
    models.append(("S_B41-1KnopkaFon", "AMBR_B41-1_button.png", BUTTON_HALF, BUTTON_HALF, bx, 2, bz, 0))
    button = len(records)
    records.append(("B41-1Knopka", "TM_B41-1Knopka", "its rim, lit while it can be pressed (the mouse task)"))
    models.append(("B41-1Knopka", "AMBR_B41-1_button_lit.png", BUTTON_HALF, BUTTON_HALF, bx, 3, bz, 0))
    meshes.append(("TM_B41-1Knopka", BUTTON_HALF, BUTTON_HALF, bx, bz, 0))
    info = way_back(place, 6, records, models, meshes)
    info += '\n    <mouse><Object Name="B41-1Knopka" ind="%d"/></mouse>' % button
    write_puzzle_scene(out, "Level", place.scene, "the generator, behind a door in the cellar",
                       "tools/puzzles/generator.py", records, models, meshes, info, rings)


EPISODE = episode(
    text="t_generator", start="a_start_game_generator_41_1", complete="a_final_effect_b41_generator",
    back_start='<Open Type="Sadanie_simple" par1="mouse" par2="B41-1Knopka"/>',
    actions="""
        <!-- a failed test: the arrows jump and fall back, and the button
             can be pressed again a second later -->
        <Action Name="a_fail_effect_b41_generator">
          <Run Type="ActionE" par1="a_b41_1_button_again" time="1"/>
        </Action>
        <Action Name="a_b41_1_button_again">
          <Open Type="Sadanie_simple" par1="mouse" par2="B41-1Knopka"/>
        </Action>""",
    note="done when the slider and the knobs stand at their green marks and the test button is pressed")
