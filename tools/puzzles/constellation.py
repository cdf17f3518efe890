"""The constellation ("Data/Level/Back_27_MG8.xml"), behind a loft door."""

import math
import os
import re

from .clues import drawn
from .common import *  # noqa: F401,F403

# --- The constellation ("Data/Level/Back_27_MG8.xml"), behind a loft door ----------
# Twenty-nine stars on a night sky, each lit or put out by a click; the
# puzzle is solved when the lit stars are those of the star chart. The
# chart lies rolled up on the loft's floor; hung in its empty frame on the
# loft's wall (the push task "B27Sozvezdie") it shows the answer. The
# episode's start action lets the puzzle count from the first visit, so the
# written Workshop script, which plays the puzzles' scenes alone, solves it
# without the chart. The answer is read from g_starPattern
# (Source/Scripts/Answers/ConstellationPattern.h), the one place it lives.
PATTERN_HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                              "Source", "Scripts", "Answers", "ConstellationPattern.h")
STAR_HALF = 24
STAR_FRAMES = 4   # the flip book, from a star out to a star lit
CHART_AT, CHART_HALF = (300, -30), (96, 72)    # the chart's frame on the loft's wall, under its window
ROLL_AT, ROLL_HALF = (-300, -250), (34, 14)    # the rolled chart on the loft's floor


def star_pattern():
    """The 29 on/off values of g_starPattern, star 1 first."""
    with open(PATTERN_HEADER, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("g_starPattern"):]
    body = body[body.index("{") + 1:body.index("}")]
    values = [int(v) for v in re.findall(r"\b[01]\b", re.sub(r"//[^\n]*", "", body))]
    assert len(values) == 29, values
    return drawn("Source/Scripts/Answers/ConstellationPattern.h", "g_starPattern", values)


def star_place(n):
    """Star n's (x, z) (from 1): rows of six over the sky, each nudged off
    the grid so that they look strewn, never nearer each other than 80."""
    row, col = divmod(n - 1, 6)
    x = -330 + 132 * col + 26 * math.sin(n * 2.3)
    z = 280 - 128 * row + 22 * math.cos(n * 1.7)
    return round(x), round(z)


def sky(x, y, w=256, h=192):
    """A deep blue night with faint dust."""
    colour = blend((8, 12, 34, 255), (22, 28, 62, 255), smooth_value(x, y, 18, 271))
    if pixel_noise(x, y, 277) > 0.997:
        colour = blend(colour, (160, 170, 210, 255), 0.5)
    return colour


def star_picture(frame):
    """Frame `frame` of a star's flip book: a pale grey point in a thin ring
    (0, a star out, its place plain to see) growing to a bright golden star
    with four rays (the last)."""
    t = frame / (STAR_FRAMES - 1)

    def pixel(x, y, w=64, h=64):
        dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
        d = math.hypot(dx, dy)
        core = 0.18 + 0.22 * t
        ray = (1 - min(1.0, abs(dx) * 9) + 1 - min(1.0, abs(dy) * 9)) * max(0.0, 1 - d) * t
        glow = max(0.0, 1 - d / core) + 0.8 * max(0.0, ray)
        ring = (1 - t) * max(0.0, 1 - abs(d - 0.62) * 14)
        if ring > glow:
            return (170, 180, 215, int(200 * ring))
        if d > 1 or glow <= 0.02:
            return CLEAR
        colour = blend((120, 130, 160, 255), (255, 232, 140, 255), t)
        return colour[:3] + (int(255 * min(1.0, glow) * (0.55 + 0.45 * t)),)
    return pixel


def chart_picture(pattern, w=192, h=144):
    """The star chart: parchment with every star's place, the ones to light
    bright and joined by a faint line, the others as small rings."""
    lit = [star_place(n + 1) for n in range(29) if pattern[n]]

    def to_chart(px, pz):  # sky (x, z) to chart pixels
        return (px + 420) * w / 840, (330 - pz) * h / 630

    dots = [(to_chart(*star_place(n + 1)), pattern[n]) for n in range(29)]
    links = [(to_chart(*a), to_chart(*b)) for a, b in zip(lit, lit[1:])]

    def pixel(x, y):
        if x < 4 or y < 4 or x >= w - 4 or y >= h - 4:
            return (92, 62, 36, 255)
        colour = blend((226, 208, 166, 255), (196, 172, 124, 255), smooth_value(x, y, 10, 283))
        for (ax, ay), (bx, by) in links:
            vx, vy = bx - ax, by - ay
            s = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            if math.hypot(x - ax - s * vx, y - ay - s * vy) < 0.8:
                colour = blend(colour, (150, 110, 60, 255), 0.5)
        for (cx, cy), on in dots:
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if on and d < 4.5:
                colour = (40, 30, 90, 255)
            elif not on and 2.2 < d < 3.4:
                colour = blend(colour, (120, 100, 80, 255), 0.6)
        return colour
    return pixel


def roll_picture(x, y, w=64, h=32):
    """The chart rolled up and tied."""
    if abs(y + 0.5 - h / 2) > h / 2 - 3 or x < 2 or x >= w - 2:
        return CLEAR
    if abs(x + 0.5 - w / 2) < 3:
        return (150, 40, 30, 255)
    return blend((226, 208, 166, 255), (150, 120, 80, 255), abs(y + 0.5 - h / 2) / (h / 2))


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    pattern = star_pattern()
    write_png(os.path.join(textures, "AMBR_B27MG8_sky.png"), 256, 192, sky)
    for f in range(STAR_FRAMES):
        write_png(os.path.join(textures, "AMBR_B27MG8_star_%d.png" % (f + 1)), 64, 64, star_picture(f))
    write_png(os.path.join(textures, "AMBR_B27_chart.png"), 192, 144, chart_picture(pattern))
    write_png(os.path.join(textures, "AMBR_B27_chart_roll.png"), 64, 32, roll_picture)
    records = [("S_Back-1", "TS_Back", "the sky; the stars that are out are drawn over it by the script"),
               ("S_Position", "", "where the script draws every star (not drawn itself)")]
    models = [("S_Back-1", "AMBR_B27MG8_sky.png", 512, 384, 0, 0, 0, 0),
              ("S_Position", "AMBR_B27MG8_star_1.png", 1, 1, 0, 1, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    # The flip book's frames: models of the scene's file that no record draws.
    for f in range(STAR_FRAMES):
        models.append(("S_Zvezda_%02d" % (f + 1), "AMBR_B27MG8_star_%d.png" % (f + 1), STAR_HALF, STAR_HALF,
                       0, 2, 0, 0))
    for n in range(1, 30):
        x, z = star_place(n)
        records.append(("", "T_Position_%02d" % n, "star %d's place" % n))
        meshes.append(("T_Position_%02d" % n, STAR_HALF, STAR_HALF, x, z, 0))
    info = way_back(place, 4, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the constellation, behind a door in the loft",
                       "tools/puzzles/constellation.py", records, models, meshes, info)
    animation = os.path.join(out, "Data", "Animation")
    os.makedirs(animation, exist_ok=True)
    frames = "".join('\n    <Frame ModelName="S_Zvezda_%02d"/>' % (f + 1) for f in range(STAR_FRAMES))
    with open(os.path.join(animation, "a_b27_mg8_star.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n'
                "<!-- A star of the constellation, from out to lit (tools/puzzles/constellation.py). -->\n"
                '<Animation>\n  <Frames FileName="Data\\Level\\%s.qrnm" Smooth="">%s\n  </Frames>\n'
                "</Animation>\n" % (place.scene, frames))
    with open(os.path.join(out, "Data", "Particles", "Ambr_B27MG8"), "w", encoding="utf-8", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                "<!-- A lit star's sparkle (tools/puzzles/constellation.py). -->\n"
                '<Effect X="0" Y="0" Z="0" Repeat="0">\n'
                '  <Emiter Texture="A_ZonaBlesk.tga" Render="MT_PARTICLE" Shape="Circle" Radius="10" Rate="3"'
                ' LifeMin="0.5" LifeMax="1.1" SpeedMax="4" SizeVar="0.4" Capacity="8">\n'
                '    <Size><Key T="0" V="6"/><Key T="0.5" V="18"/><Key T="1" V="4"/></Size>\n'
                '    <Alpha><Key T="0" V="0"/><Key T="0.4" V="1"/><Key T="1" V="0"/></Alpha>\n'
                '    <Colour><Key T="0" V="0xFFF4C0"/></Colour>\n'
                "  </Emiter>\n</Effect>\n")
    # The chart as the panel's item.
    models_dir = os.path.join(out, "Data", "Models")
    b = Builder()
    material = b.material("P_B27Karta", texture="AMBR_B27_chart.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    b.model("P_B27Karta", [b.quad(-32, -24, 32, 24, material=material)])
    b.save_binary(os.path.join(models_dir, "AMBR_P_b27_chart.qrnm"))


ROOM_OBJECTS = [
    room_object("B27Karta", "AMBR_B27_chart_roll.png", ROLL_HALF, ROLL_AT, "find"),
    room_object("B27Sozvezdie", "AMBR_B27_chart.png", CHART_HALF, CHART_AT, "push"),
]

EPISODE = episode(
    text="t_constellation", start="a_b27_mg8_start_minigame", complete="a_b27_mg_complete",
    room_beg="""
        <Open Type="Sadanie_simple" par1="find" par2="B27Karta"/>
        <Open Type="Sadanie_simple" par1="push" par2="B27Sozvezdie"/>""",
    room_actions="""
        <!-- the rolled chart found on the floor is the item hung in the frame -->
        <Action Name="del_find_B27Karta">
          <Add Type="Predmet" par1="B27Sozvezdie"/>
        </Action>
        <Action Name="del_push_B27Sozvezdie">
          <Delete Type="Predmet" par1="B27Sozvezdie"/>
        </Action>""",
    note="done when the lit stars are those of the chart found in the loft and hung in its frame there")
