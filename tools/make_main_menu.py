#!/usr/bin/env python3
"""Writes the main menu's demo data: its pictures, its model file and its
form (see docs/formats.md, "Main menu").

    python3 tools/make_main_menu.py [DEMODIR]

writes (default Demo):
  - "Data/Models/AMBR_MM.qrnm": the harbour at dusk "Main_menu_back", the
    logo "S_logoCE" and its glint "S_logoBlikCE", the sun "S_solnceMebel",
    five sun rays "A_solnceAnim_01".."05", four smoke puffs of 64 frames each
    "A_kamen1_01".."A_kamen4_64" (a puff turning once over its frames) and
    sixteen frames of a light sweeping over the screen "O_ekranBlik_01".."16";
  - their textures in "Data/Textures" ("AMBR_MM_*.png") and the glint's line
    "Data/Textures/MM_Start_Screenline.tga";
  - the start screen's "Click to start" picture "AMBR_startscreen_click.png"
    (its model "S_textClick" is written by tools/make_models.py demo);
  - the form "Data/Interface/MainMenu.xml".

The button glows under the buttons come from tools/make_particles.py; the
menu's sounds from tools/make_sounds.py; the intro video "MM.ogv" from
tools/make_videos.sh.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, blend, write_png, write_tga  # noqa: E402
from ttf_text import SERIF_BOLD, Font  # noqa: E402

SETTING = "MT_TEXTURE_ALPHA_LOGO"

# A 5 x 7 pixel font of the capitals the pictures need.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}


def text_mask(text, scale):
    """A function (x, y) -> 0..1 that is 1 on the letters, 6 pixels a
    letter at `scale` pixels per font pixel, and the text's size."""
    width = (len(text) * 6 - 1) * scale
    height = 7 * scale

    def mask(x, y):
        gx, gy = int(x // scale), int(y // scale)
        if gy < 0 or gy >= 7 or gx < 0:
            return 0.0
        letter, column = divmod(gx, 6)
        if letter >= len(text) or column == 5:
            return 0.0
        return 1.0 if FONT[text[letter]][gy][column] == "1" else 0.0
    return mask, width, height


# --- pictures ----------------------------------------------------------------

def harbour(x, y, w=512, h=384):
    """The harbour at dusk: an amber sky over dark water, the quay's houses
    and cranes on both sides, a jetty and lit windows."""
    horizon = h * 0.56
    if y < horizon:
        colour = blend((38, 28, 72, 255), (242, 150, 70, 255), (y / horizon) ** 1.4)
    else:
        t = (y - horizon) / (h - horizon)
        colour = blend((70, 60, 90, 255), (12, 22, 40, 255), t ** 0.7)
        # The sun's path on the water.
        shine = max(0.0, 1 - abs(x - w / 2) / (40 + 90 * t)) * (0.5 + 0.5 * math.sin(y * 0.9 + x * 0.05))
        colour = blend(colour, (255, 190, 110, 255), shine * (1 - t) * 0.7)
    # Houses on the left and the right, their roofs stepped.
    for side in (0, 1):
        fx = x if side == 0 else w - 1 - x
        if fx < 150:
            roof = horizon - 40 - 30 * ((int(fx) // 30) % 3) - (20 if (int(fx) // 30) % 2 else 0)
            if y > roof and y < horizon + 30:
                colour = (30, 22, 34, 255)
                if (int(fx) % 30) in range(8, 14) and (int(y) % 24) in range(6, 14) and y < horizon + 10:
                    colour = (255, 200, 90, 255)
        # A crane on each side.
        if 150 <= fx < 156 and horizon - 120 < y < horizon:
            colour = (36, 26, 40, 255)
        if 120 <= fx < 210 and horizon - 124 < y < horizon - 118:
            colour = (36, 26, 40, 255)
    # The jetty across the foreground.
    if h * 0.86 < y < h * 0.9:
        colour = (40, 28, 24, 255)
    if h * 0.9 <= y and (int(x) % 40) < 6:
        colour = (34, 24, 20, 255)
    return colour


_LOGO_TEXT = []


def _logo_text():
    """The title's words set in the serif face: (mask, width, height) of the
    name and of "Tale"."""
    if not _LOGO_TEXT:
        font = Font(SERIF_BOLD)
        _LOGO_TEXT.append((font.render("Amber Harbor", 58), font.render("Tale", 38)))
    return _LOGO_TEXT[0]


def _covered(mask, tw, th, x, y):
    x, y = int(x), int(y)
    return mask[y][x] if 0 <= x < tw and 0 <= y < th else 0.0


def logo(x, y, w=512, h=160):
    """The title: amber letters with a dark rim on a soft glow."""
    (mask, tw, th), (small, sw, sh) = _logo_text()
    ox, oy = (w - tw) // 2, 16
    inside = min(1.0, _covered(mask, tw, th, x - ox, y - oy))
    if inside > 0.5:
        return blend((255, 236, 170, 255), (220, 120, 20, 255), (y - oy) / th)
    near = max(_covered(mask, tw, th, x - ox + dx, y - oy + dy) for dx in (-3, 0, 3) for dy in (-3, 0, 3))
    if near > 0.3 or inside > 0:
        return (70, 30, 10, 255)
    sx, sy = (w - sw) // 2, oy + th - 6
    if _covered(small, sw, sh, x - sx, y - sy) > 0.5:
        return (255, 220, 150, 255)
    glow = max(0.0, 1 - math.hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2)))
    return (255, 200, 120, int(90 * glow ** 2))


def sun(x, y, size=128):
    c = (size - 1) / 2
    d = math.hypot(x - c, y - c) / c
    if d < 0.45:
        return (255, 230, 160, 255)
    return (255, 180, 90, int(255 * max(0.0, 1 - (d - 0.45) / 0.55) ** 2))


def ray(x, y, w=64, h=256):
    """A soft beam, bright at its root (the bottom) and thinning upwards."""
    across = 1 - abs(x - (w - 1) / 2) / ((w - 1) / 2)
    along = 1 - y / h
    return (255, 210, 140, int(150 * across ** 2 * (1 - along) ** 0.5 * min(1.0, along * 6)))


def stone(kind):
    """A soft puff of chimney smoke drifting over the harbour, warm with the
    sunset at its thick heart and grey at its thin edges (the same whichever
    way it is turned); each of the four has its own clump of billows. (The
    menu's frames turn it; it keeps the stones' names.)"""
    rng = [(0.0, 0.0, 0.5), (-0.35, 0.12, 0.36), (0.33, 0.1, 0.38), (0.05, -0.3, 0.34), (-0.18, -0.2, 0.3)]
    billows = [(bx + 0.06 * math.sin(kind * 2.1 + i), by + 0.05 * math.cos(kind * 1.7 + i), r * (0.9 + 0.05 * kind))
               for i, (bx, by, r) in enumerate(rng[:3 + kind % 3])]

    def pixel(x, y, size=64):
        c = (size - 1) / 2
        dx, dy = (x - c) / c, (y - c) / c
        # density: the strongest billow at this point, soft to its edge
        density = 0.0
        for bx, by, r in billows:
            d = math.hypot(dx - bx, dy - by) / r
            density = max(density, max(0.0, 1.0 - d * d))
        if density <= 0.0:
            return (0, 0, 0, 0)
        colour = blend((150, 140, 150, 255), (246, 206, 168, 255), density)
        return colour[:3] + (int(150 * density ** 1.5),)
    return pixel


def screen_glint(x, y, w=128, h=256):
    """A slanted band of light."""
    d = abs((x - w / 2) - (y - h / 2) * 0.35) / (w / 2)
    return (255, 240, 210, int(110 * max(0.0, 1 - d) ** 2))


def line(x, y, w=64, h=4):
    """The glint's line: opaque in the middle column, clear at the edges."""
    d = abs(x - (w - 1) / 2) / 3
    return (255, 255, 255, int(255 * max(0.0, 1 - d)))


def click_text(x, y, w=320, h=48):
    mask, tw, th = text_mask("CLICK TO START", 3)
    ox, oy = (w - tw) // 2, (h - th) // 2
    if mask(x - ox, y - oy):
        return (255, 236, 180, 255)
    near = max(mask(x - ox + dx, y - oy + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))
    return (60, 30, 10, 220) if near else (0, 0, 0, 0)


# --- models ------------------------------------------------------------------

def write_models(path):
    b = Builder()

    def look(name, texture):
        return b.material(name, texture=texture, render_setting=SETTING)

    # Drawn back to front; each later part a little nearer the camera (a
    # small depth, so the stones and the logo's glint, drawn through the
    # scene camera, fall where the interface camera puts the rest).
    b.model("Main_menu_back", [b.quad(-512, -384, 512, 384, material=look("back", "AMBR_MM_back.png"))])
    beam = look("ray", "AMBR_MM_ray.png")
    sun_at = (0, 45)  # the sun on the horizon (model x, z)
    for k, angle in enumerate((-50, -25, 0, 25, 50)):
        # A beam rising from the sun, turned about it.
        b.model("A_solnceAnim_%02d" % (k + 1), [b.quad(-40, 0, 40, 420, material=beam)],
                translation=(sun_at[0], 0.2 + 0.01 * k, sun_at[1]), rotation_y=angle)
    b.model("S_solnceMebel", [b.quad(-64, -64, 64, 64, material=look("sun", "AMBR_MM_sun.png"))],
            translation=(sun_at[0], 0.3, sun_at[1]))
    places = [(-330, 190), (300, 230), (-180, -60), (360, 20)]
    sizes = [70, 56, 48, 62]
    for g in range(4):
        material = look("stone%d" % (g + 1), "AMBR_MM_stone%d.png" % (g + 1))
        half = sizes[g] / 2
        for frame in range(1, 65):
            b.model("A_kamen%d_%02d" % (g + 1, frame), [b.quad(-half, -half, half, half, material=material)],
                    translation=(places[g][0], 0.5 + g * 0.02, places[g][1]),
                    rotation_y=360.0 * (frame - 1) / 64 * (1 if g % 2 == 0 else -1))
    title = look("logo", "AMBR_MM_logo.png")
    b.model("S_logoCE", [b.quad(-256, -80, 256, 80, material=title)], translation=(0, 1.0, 250))
    b.model("S_logoBlikCE", [b.quad(-256, -80, 256, 80, material=title)], translation=(0, 1.1, 250))
    glint = look("screen_glint", "AMBR_MM_screenglint.png")
    for i in range(16):
        x = -640 + i * 85
        b.model("O_ekranBlik_%02d" % (i + 1), [b.quad(-128, -384, 128, 384, material=glint)],
                translation=(x, 1.5, 0))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)


FORM = """<?xml version="1.0" encoding="utf-8"?>
<!-- The main menu (written by tools/make_main_menu.py). The pictures behind
     it (harbour, rays, stones, logo) are drawn by the program from
     "AMBR_MM.qrnm"; the panel and its children slide up into their places. -->
<Form Name="MainMenu" GroupText="k_menu">
  <Group Name="Panel">
    <Rect Name="S_panel" X="12" Y="600" Width="1000" Height="156" Color="0xC0141C2C"/>
    <Label Name="Privet" X="262" Y="608" Width="240" Height="40" Align="Right" NameText="t_hello" ColorText="0xFFE8D8B0"/>
  </Group>
  <Label Name="NameUser" X="512" Y="608" Width="300" Height="40" Align="Left" ColorText="0xFFFFE6A0" FontScale="1.2"/>
  <Rect Name="S_broken" X="12" Y="596" Width="1000" Height="4" Color="0xFFB07828"/>
  <Rect Name="S_luchi" X="617" Y="670" Width="170" Height="44" Color="0x40FFD27A"/>
  <Button Name="B_changePlayer" X="47" Y="670" Width="170" Height="44" NameText="t_change" Command="MainBCChange" Color="0xC036506E" ColorOver="0xFF4A6A90" ColorPressed="0xFF24364A" SoundClick="I_Click"/>
  <Button Name="B_options" X="237" Y="670" Width="170" Height="44" NameText="t_options" Command="MainBCOptions" Color="0xC036506E" ColorOver="0xFF4A6A90" ColorPressed="0xFF24364A" SoundClick="I_Click"/>
  <Button Name="B_play" X="427" Y="670" Width="170" Height="44" NameText="t_play" Command="MainBCPlay" Color="0xE08A5A1A" ColorOver="0xFFB07828" ColorPressed="0xFF5A3A10" SoundClick="I_Click" FontScale="1.2"/>
  <Button Name="B_extras" X="617" Y="670" Width="170" Height="44" NameText="t_extras" Command="MainBCExtras" Color="0xC036506E" ColorOver="0xFF4A6A90" ColorPressed="0xFF24364A" SoundClick="I_Click"/>
  <Button Name="B_quit" X="807" Y="670" Width="170" Height="44" NameText="t_quit" Command="MainBCExit" Color="0xC06B2F2F" ColorOver="0xFF8F3F3F" ColorPressed="0xFF4B1F1F" SoundClick="I_Click"/>
</Form>
"""


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    demo = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    tex = os.path.join(demo, "Data", "Textures")
    write_png(os.path.join(tex, "AMBR_MM_back.png"), 512, 384, harbour)
    write_png(os.path.join(tex, "AMBR_MM_logo.png"), 512, 160, logo)
    write_png(os.path.join(tex, "AMBR_MM_sun.png"), 128, 128, sun)
    write_png(os.path.join(tex, "AMBR_MM_ray.png"), 64, 256, ray)
    for kind in range(4):
        write_png(os.path.join(tex, "AMBR_MM_stone%d.png" % (kind + 1)), 64, 64, stone(kind))
    write_png(os.path.join(tex, "AMBR_MM_screenglint.png"), 128, 256, screen_glint)
    write_tga(os.path.join(tex, "MM_Start_Screenline.tga"), 64, 4, line)
    write_png(os.path.join(tex, "AMBR_startscreen_click.png"), 320, 48, click_text)
    write_models(os.path.join(demo, "Data", "Models", "AMBR_MM.qrnm"))
    with open(os.path.join(demo, "Data", "Interface", "MainMenu.xml"), "w", encoding="utf-8") as f:
        f.write(FORM)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
