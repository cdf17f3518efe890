#!/usr/bin/env python3
"""Writes small generated pictures for the demo data: PNG (through zlib) and
run-length TGA, 32-bit with alpha, top row first.

    python3 tools/make_pictures.py loading [DEMODIR]

writes the loading screen's pictures (default Demo): the logos
"DataLoc/Logo/Logo001.tga" and "Logo002.tga", and the start screen's
textures in "Data/Textures" that "AMBR_startscreen.qrnm" names (see
tools/make_models.py demo).

    python3 tools/make_pictures.py cursors [DEMODIR]

writes the mouse cursors' pictures and their list "Data/Cursors/Cursors.xml"
(see docs/formats.md, "Cursor list").

    python3 tools/make_pictures.py quay [DEMODIR]

writes the textures of Amber Quay and its tackle crate in "Data/Textures"
(the models that use them: tools/make_models.py quay).

    python3 tools/make_pictures.py hidden [DEMODIR]

writes the pictures of the Lighthouse Gallery and the lamp's signal board
(and the crate, shell and wick pictures other scenes use) (the models that use them: tools/make_models.py hidden).

    python3 tools/make_pictures.py street [DEMODIR]

writes the pictures of Harbour Street, its notice board and its strongbox
(the models that use them: tools/make_models.py street).

    python3 tools/make_pictures.py panel [DEMODIR]

writes the game panel's portal-arrow textures "Data/Textures/Strelki.tga"
(the game's own cursor) and "Strelki_system.tga" (with the system cursor).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import (CLEAR, blend, digit_at, inside_ellipse, pixel_noise, save_bytes,  # noqa: E402
                       write_png, write_tga)
from paint import Canvas, grain, inside_polygon, shaded, smooth_noise, solid  # noqa: E402
from ttf_text import SERIF_BOLD, Font, outlined  # noqa: E402


def _once(paint):
    """The picture `paint()` draws, painted on the first call and kept: the
    canvas painters are slow, and a picture's pixels are read one by one."""
    kept = []

    def canvas():
        if not kept:
            kept.append(paint())
        return kept[0]
    return canvas


def _pixels_of(paint):
    """pixel(x, y) of a canvas painter, for the picture tables."""
    canvas = _once(paint)
    return lambda x, y: canvas().pixel(x, y)


# --- the loading screen's pictures ------------------------------------------
AMBER = (236, 160, 40, 255)
NIGHT = (18, 24, 48, 255)
SEA = (20, 70, 110, 255)


def logo_sun(x, y, w=480, h=240):
    """First logo: an amber sun rising over three wave bands."""
    cx, cy, r = w / 2, h * 0.62, h * 0.32
    d = math.hypot(x - cx, y - cy)
    if y > h * 0.62:
        band = int((y - h * 0.62) / (h * 0.38 / 3))
        return blend(SEA, (60, 140, 190, 255), band / 3)
    if d < r:
        return AMBER
    return blend(NIGHT, (90, 60, 80, 255), y / (h * 0.62))


def logo_ring(x, y, w=480, h=240):
    """Second logo: a ring and a bar on a light panel, edges see-through."""
    cx, cy = w / 2, h / 2
    d = math.hypot(x - cx, y - cy)
    if abs(d - 70) < 12 or (abs(y - cy) < 8 and abs(x - cx) < 170):
        return (150, 60, 20, 255)
    if x < 10 or x >= w - 10 or y < 10 or y >= h - 10:
        return (0, 0, 0, 0)
    return (240, 230, 210, 255)


def back(x, y, w=512, h=384):
    """Start-screen backdrop: a dusk sky over the harbour water."""
    horizon = h * 0.58
    if y < horizon:
        return blend((40, 30, 70, 255), (230, 150, 80, 255), y / horizon)
    return blend((40, 80, 120, 255), (10, 25, 45, 255), (y - horizon) / (h - horizon))


def paint_title_plate(w=800, h=240):
    """The title plate: a brass-framed amber panel with the game's name cut
    into it, transparent around its rounded corners."""
    c = Canvas(w, h)

    def rounded(inset, radius):
        def inside(x, y):
            rx, ry = min(x, w - x) - inset, min(y, h - y) - inset
            if rx < 0 or ry < 0:
                return False
            return not (rx < radius and ry < radius and math.hypot(radius - rx, radius - ry) > radius)
        return inside
    c.fill(rounded(0, 40), grain((130, 84, 40), (70, 42, 18), seed=80, scale=9.0, streak=(1.0, 0.2)))
    c.fill(rounded(10, 32), solid((232, 196, 110)))
    c.fill(rounded(14, 28), lambda x, y: blend((250, 200, 96, 255), (226, 140, 36, 255), y / h))
    mask, tw, th = Font(SERIF_BOLD).render("Amber Harbor Tale", 64)
    ox, oy = (w - tw) // 2, (h - th) // 2 + 4

    def letters(dx, dy, colour):
        def paint(x, y):
            tx, ty = x - ox - dx, y - oy - dy
            if 0 <= tx < tw and 0 <= ty < th:
                return colour[:3] + (int(colour[3] * min(1.0, mask[ty][tx])),)
            return (0, 0, 0, 0)
        c.rect(ox + dx, oy + dy, ox + dx + tw, oy + dy + th, paint)
    letters(2, 3, (255, 236, 180, 200))   # the light edge of the cut
    letters(0, 0, (74, 36, 12, 255))
    return c


title = _pixels_of(paint_title_plate)


def bar_under(x, y, w=256, h=32):
    """The bar's frame: dark inside, a light rim."""
    if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
        return (220, 200, 160, 255)
    return (20, 20, 30, 230)


def bar_fill(x, y, w=256, h=16):
    """The bar itself: amber, brighter in the middle."""
    return blend((180, 90, 10, 255), (255, 220, 120, 255), 1.0 - abs(y - h / 2) / (h / 2))


def write_loading(root):
    logo = os.path.join(root, "DataLoc", "Logo")
    write_tga(os.path.join(logo, "Logo001.tga"), 480, 240, logo_sun)
    write_tga(os.path.join(logo, "Logo002.tga"), 480, 240, logo_ring)
    tex = os.path.join(root, "Data", "Textures")
    write_png(os.path.join(tex, "AMBR_startscreen_back.png"), 512, 384, back)
    write_png(os.path.join(tex, "AMBR_startscreen_title.png"), 800, 240, title)
    write_png(os.path.join(tex, "AMBR_loader_podlojka.png"), 256, 32, bar_under)
    write_png(os.path.join(tex, "AMBR_loader_shkala.png"), 256, 16, bar_fill)


# --- the mouse cursors -------------------------------------------------------
INK = (30, 20, 10, 255)


def _arrow(x, y, fill):
    """A 32 x 32 arrow pointing up-left, its point at (1, 1), dark rim."""
    if x < 1 or y < 1 or y > 24 or x > y:
        return CLEAR
    if x > 18 - (y - 18) and y > 18:
        return CLEAR
    rim = x == 1 or x == y or y == 24 or (y > 18 and x >= 18 - (y - 18) - 1)
    return INK if rim else fill


def cursor_def(x, y):
    return _arrow(x, y, (250, 245, 230, 255))


def cursor_click(x, y):
    return _arrow(x, y, AMBER)


def _ring(x, y, cx, cy, r, width, colour):
    return colour if abs(math.hypot(x - cx, y - cy) - r) < width else None


def cursor_take(x, y, frame):
    """An open hand as a round palm with four fingers; the fingers close a
    little on the later frames."""
    bend = frame * 2
    if math.hypot(x - 16, y - 20) < 8:
        return (240, 200, 160, 255)
    for i, fx in enumerate((9, 14, 19, 24)):
        top = 4 + bend + (2 if i in (0, 3) else 0)
        if abs(x - fx) < 2 and top <= y <= 16:
            return (240, 200, 160, 255)
    return CLEAR


def cursor_gears(x, y):
    """A toothed wheel: something to use an item on."""
    d = math.hypot(x - 16, y - 16)
    teeth = math.cos(8 * math.atan2(y - 16, x - 16)) > 0.3
    if d < 5:
        return CLEAR
    if d < 10 or (d < 14 and teeth):
        return (150, 150, 160, 255)
    return CLEAR


def cursor_lens(x, y):
    """A magnifier: a close-up to open."""
    ring = _ring(x, y, 13, 13, 9, 1.6, INK)
    if ring:
        return ring
    if math.hypot(x - 13, y - 13) < 9:
        return (200, 230, 250, 110)
    if 19 <= x <= 29 and abs((x - 19) - (y - 19)) < 2.5 and y <= 29:
        return (120, 70, 30, 255)
    return CLEAR


CURSORS_XML = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The demo's mouse cursors (written by tools/make_pictures.py cursors). -->
<Cursors>
  <Cursor Name="cur_def" Number="0" Image="cur_def.png" HotX="1" HotY="1"/>
  <Cursor Name="cur_click" Number="1" Image="cur_click.png" HotX="1" HotY="1"/>
  <Cursor Name="cur_vzat" Number="2" Image="cur_vzat.png" HotX="16" HotY="16" Frames="4" FrameTime="0.12"/>
  <Cursor Name="cur_shesternya" Number="3" Image="cur_shesternya.png" HotX="16" HotY="16"/>
  <Cursor Name="cur_lupa" Number="4" Image="cur_lupa.png" HotX="13" HotY="13"/>
</Cursors>
"""


def write_cursors(root):
    folder = os.path.join(root, "Data", "Cursors")
    write_png(os.path.join(folder, "cur_def.png"), 32, 32, cursor_def)
    write_png(os.path.join(folder, "cur_click.png"), 32, 32, cursor_click)
    write_png(os.path.join(folder, "cur_vzat.png"), 128, 32, lambda x, y: cursor_take(x % 32, y, x // 32))
    write_png(os.path.join(folder, "cur_shesternya.png"), 32, 32, cursor_gears)
    write_png(os.path.join(folder, "cur_lupa.png"), 32, 32, cursor_lens)
    save_bytes(os.path.join(folder, "Cursors.xml"), CURSORS_XML.encode("utf-8"))


# --- Amber Quay and its tackle crate -----------------------------------------




def quay_sky(x, y, w=64, h=128):
    """Dusk: night blue overhead, through violet, to the sunset's amber at
    the horizon (the bottom), with no seam between the bands."""
    t = y / (h - 1)
    if t < 0.45:
        return blend((30, 36, 80, 255), (96, 70, 118, 255), t / 0.45)
    return blend((96, 70, 118, 255), (240, 160, 92, 255), ((t - 0.45) / 0.55) ** 0.8)


def quay_sea(x, y, w=128, h=64):
    band = 0.5 + 0.5 * math.sin(y * 0.9 + 0.15 * x)
    return blend(SEA, (50, 110, 150, 255), band * 0.6 + pixel_noise(x, y, 1) * 0.2)


def quay_planks(x, y, w=256, h=128):
    if y % 32 < 2:
        return (50, 32, 18, 255)
    grain = 0.5 + 0.5 * math.sin(x * 0.15 + 3 * pixel_noise(x // 8, y // 32, 2) + y * 0.05)
    return blend((120, 80, 45, 255), (165, 118, 70, 255), grain * 0.7 + pixel_noise(x, y, 3) * 0.3)


def quay_funnel(x, y, w=64, h=64):
    # A tin funnel: a wide cone on top of a narrow spout.
    if y < 40:
        half = 30 - y * 0.55
        if abs(x - 32) <= half:
            return blend((200, 205, 210, 255), (120, 125, 135, 255), abs(x - 32) / max(half, 1))
    elif abs(x - 32) <= 4:
        return (150, 155, 165, 255)
    return CLEAR


def quay_glow(x, y, w=64, h=64):
    d = math.hypot((x - 32) / 32, (y - 32) / 32)
    return (255, 230, 140, int(max(0.0, 1.0 - abs(d - 0.8) * 5) * 220))


def quay_gull(x, y, w=64, h=48):
    if inside_ellipse(x, y, 30, 30, 18, 9) or inside_ellipse(x, y, 48, 22, 7, 6):
        return (240, 240, 235, 255)
    if inside_ellipse(x, y, 22, 22, 16, 5):
        return (150, 155, 165, 255)
    if 54 <= x <= 62 and 21 <= y <= 24:
        return (240, 170, 30, 255)
    return CLEAR


def quay_coin(x, y, w=32, h=32):
    if inside_ellipse(x, y, 16, 16, 14, 14):
        return blend((250, 210, 80, 255), (190, 140, 30, 255), math.hypot(x - 12, y - 12) / 20)
    return CLEAR


def quay_plank(x, y, w=128, h=32):
    if 2 <= y <= 29:
        return blend((180, 130, 80, 255), (140, 95, 55, 255), pixel_noise(x // 3, y, 4))
    return CLEAR


# The boardwalk's break, in the planks picture's pixels (512 x 256 over
# x -512..512, z -64..-384 of the quay): one board broken through over the
# gap "B1Prolom" (x -40..100, z -282..-218), its ends splintered, the dark
# water under it and the shadow of the boards' edge falling into it.
GAP_OUTLINE = [(238, 138), (246, 134), (252, 139), (262, 133), (280, 136), (292, 133), (300, 138), (306, 134),
               (302, 146), (307, 152), (300, 160), (304, 165), (286, 162), (270, 165), (256, 161), (244, 164),
               (236, 159), (241, 151), (235, 144)]


def _paint_planks():
    c = Canvas(512, 256)
    c.rect(0, 0, 512, 256, lambda x, y: quay_planks(x // 2, y // 2))

    def hole(x, y):
        return inside_polygon(GAP_OUTLINE, x, y)
    # A soft shadow around the break, the splintered rim, then the hole.
    c.shadow(lambda x, y: inside_polygon([(p[0], p[1] + 2) for p in GAP_OUTLINE], x, y), (230, 128, 312, 172),
             strength=0.55, blur=4)
    c.fill(lambda x, y: inside_polygon([(p[0] + (3 if p[0] > 271 else -3), p[1] + (2 if p[1] > 149 else -2))
                                        for p in GAP_OUTLINE], x, y), solid((214, 170, 112)), (228, 126, 314, 172))

    def water(x, y):
        depth = (y - 133) / 32.0
        glint = 0.35 if (y + (x // 6) % 3) % 9 == 0 and depth > 0.5 else 0.0
        r, g, b = blend((6, 8, 12), (22, 44, 64), depth * 0.8 + glint)[:3]
        return (r, g, b, 255)
    c.fill(hole, water, (234, 132, 308, 166))
    # The boards' edge casts its shadow over the top of the hole.
    c.fill(lambda x, y: hole(x, y) and y < 146, lambda x, y: (0, 0, 0, 200 * (146 - y) / 13.0), (234, 132, 308, 146))
    for x, y in ((232, 140), (312, 152)):
        c.ellipse(x, y, 2, 2, solid((60, 60, 66)))
    return c


_planks_canvas = _once(_paint_planks)
quay_planks_with_gap = _pixels_of(_planks_canvas)


def quay_gap(x, y, w=128, h=64):
    """The break as its own object (shown once the plank lies over it): the
    same pixels as the planks picture, cut out along the hole's rim."""
    px, py = 236 + x * 70 / w, 123 + y * 51 / h
    rim = [(p[0] + (3 if p[0] > 271 else -3), p[1] + (2 if p[1] > 149 else -2)) for p in GAP_OUTLINE]
    if not inside_polygon(rim, px, py):
        return CLEAR
    return _planks_canvas().pixel(int(px), int(py))


def quay_crate(x, y, w=128, h=96):
    if x < 4 or y < 4 or x > w - 5 or y > h - 5 or abs(x - y * w / h) < 3:
        return (70, 45, 20, 255)
    return blend((150, 105, 55, 255), (120, 80, 40, 255), pixel_noise(x // 4, y, 6))


def quay_arrow(x, y, w=64, h=64):
    """The scenes' way-out arrows (their models stay hidden in play): the
    portal cursor's amber arrow in its dark rim, so that the hint, which
    lights the way out's arrow, reads against the pale clouds of the quay's
    sky as well as against the dark street."""
    return portal_arrow(x, y, AMBER, w, h)


def _paint_quay_sign(w=360, h=180):
    """The harbour's name board: a green board in a gilt frame, the name
    in gold letters."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, grain((214, 176, 92), (150, 112, 48), seed=81, scale=5.0))
    c.rect(10, 10, w - 10, h - 10, grain((44, 78, 64), (28, 52, 42), seed=82, scale=12.0, streak=(1.0, 0.3)))
    c.rect(10, 10, w - 10, 14, solid((20, 30, 24), 160))
    for line, (text, size) in enumerate((("Amber", 54), ("Quay", 54))):
        pixel, tw, th = outlined(text, size, (250, 214, 120), rim=(24, 36, 30), rim_width=2, path=SERIF_BOLD)
        ox, oy = (w - tw) // 2, 22 + line * 68
        c.rect(ox, oy, ox + tw, oy + th, lambda x, y, ox=ox, oy=oy, pixel=pixel: pixel(x - ox, y - oy))
    return c


quay_sign = _pixels_of(_paint_quay_sign)


def quay_lamp(x, y, w=32, h=128):
    if inside_ellipse(x, y, 16, 14, 11, 11):
        return (255, 220, 120, 255)
    if 13 <= x <= 18 and y >= 24:
        return (40, 40, 46, 255)
    return CLEAR


def quay_house(x, y, w=128, h=96):
    # The harbour master's house on the far shore: a red roof with a
    # chimney at its right, a lit window in a white wall.
    if 92 <= x <= 104 and 4 <= y < 30:
        return (90, 60, 50, 255)
    if y < 40 and abs(x - 64) <= 20 + y * 1.1:
        return blend((170, 60, 45, 255), (120, 40, 30, 255), y / 40)
    if 40 <= y < h and 10 <= x < w - 10:
        if 56 <= y < 76 and (24 <= x < 44 or 84 <= x < 104):
            return (255, 210, 110, 255)
        return blend((225, 220, 205, 255), (190, 185, 170, 255), pixel_noise(x // 4, y // 4, 8))
    return CLEAR


def quay_vane(x, y, w=64, h=64):
    # A weather vane seen from above: an arrow on a pin, pointing right.
    if inside_ellipse(x, y, 32, 32, 4, 4):
        return (30, 30, 34, 255)
    if 6 <= x <= 50 and 30 <= y <= 33:
        return (40, 40, 46, 255)
    if x > 46 and abs(y - 31.5) <= (60 - x) * 0.8:
        return (200, 160, 60, 255)
    if 4 <= x <= 16 and abs(y - 31.5) <= (x - 2) * 0.9 and abs(y - 31.5) >= 2:
        return (200, 160, 60, 255)
    return CLEAR


def quay_water(x, y, w=128, h=32):
    # Glints on the water: thin light streaks, mostly clear, fading out
    # toward every edge so that the patch has no outline on the sea.
    streak = math.sin(x * 0.35 + y * 1.7) * math.sin(x * 0.07 - y * 0.5)
    a = max(0.0, streak - 0.55) * 2.2
    edge = min(1.0, (y + 0.5) / (h * 0.4), (h - 0.5 - y) / (h * 0.4), (x + 0.5) / (w * 0.2), (w - 0.5 - x) / (w * 0.2))
    return (220, 235, 255, int(255 * min(1.0, a) * max(0.0, edge) ** 1.5))


def quay_flag(x, y, w=64, h=32):
    if x < 4:
        return (60, 50, 40, 255)
    if 4 <= x < w and 2 <= y < 26:
        return (40, 80, 170, 255) if (y - 2) // 8 != 1 else (240, 235, 220, 255)
    return CLEAR


def quay_pennant(x, y, w=64, h=32):
    # A red pennant tapering from the mast (left) to its tip.
    half = 14 * (1 - x / w) + 1
    if abs(y - 16) <= half:
        return (200, 40, 35, 255) if abs(y - 16) < half - 2 else (150, 25, 20, 255)
    return CLEAR


def quay_mast(x, y, w=8, h=128):
    return blend((70, 50, 32, 255), (110, 80, 50, 255), x / w)


def quay_buoy(x, y, w=32, h=32):
    # A round buoy, red and white in bands, on the water line.
    if not inside_ellipse(x, y, 16, 16, 14, 14):
        return CLEAR
    return (215, 45, 40, 255) if (y // 6) % 2 == 0 else (240, 236, 228, 255)


def quay_buoy_reflection(x, y, w=32, h=64):
    # Its reflection: the bands darkened and fading downwards.
    if abs(x - 16) > 13:
        return CLEAR
    fade = max(0.0, 1.0 - y / h)
    colour = (150, 45, 45) if (y // 6) % 2 == 0 else (170, 175, 185)
    return colour + (int(200 * fade),)


def _paint_crate_inside(w=600, h=440):
    """The tackle crate seen from above, open: its thick rim, the boards of
    its floor in shadow along the near walls, straw and a coil of line in
    the corners."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, grain((150, 106, 58), (104, 72, 38), seed=96, scale=7.0, streak=(1.0, 0.2)))
    rim = 34
    c.rect(rim, rim, w - rim, h - rim, grain((112, 78, 42), (72, 48, 24), seed=97, scale=8.0, streak=(0.15, 1.0)))
    for y in range(rim, h - rim, 62):
        c.rect(rim, y, w - rim, y + 3, solid((40, 26, 14), 200))
    # the walls' shadow on the floor, deepest at the top and left
    c.rect(rim, rim, w - rim, h - rim, lambda x, y: (0, 0, 0, max(0.0, 170 - 6 * min(x - rim, y - rim))))
    c.rect(0, 0, w, 4, solid((60, 40, 20)))
    for x, y in ((rim // 2, rim // 2), (w - rim // 2, rim // 2), (rim // 2, h - rim // 2), (w - rim // 2, h - rim // 2)):
        c.ellipse(x, y, 6, 6, solid((70, 72, 78)))
    # straw in the lower left corner, a coil of line in the upper right
    c.fill(lambda x, y: ((x - rim) / 150.0) ** 2 + ((h - rim - y) / 110.0) ** 2 < 1 + 0.3 * smooth_noise(x, y, 12, 97)
           and smooth_noise(x * 3, y, 4, 98) > 0.4, solid((214, 184, 110)), (rim, h - rim - 150, rim + 200, h - rim))
    for r in range(40, 8, -8):
        c.ring(w - rim - 70, rim + 70, r - 3, r + 2, grain((176, 140, 88), (118, 90, 55), seed=99, scale=3.0))
    return c


crate_inside = _pixels_of(_paint_crate_inside)


def crate_key(x, y, w=64, h=32):
    if inside_ellipse(x, y, 12, 16, 10, 10) and not inside_ellipse(x, y, 12, 16, 4, 4):
        return (210, 180, 70, 255)
    if 20 <= x <= 60 and 13 <= y <= 18 or (48 <= x <= 52 or 56 <= x <= 60) and 18 <= y <= 25:
        return (210, 180, 70, 255)
    return CLEAR


def crate_oilcan(x, y, w=64, h=64):
    if 12 <= x <= 44 and 24 <= y <= 60:
        return blend((170, 40, 30, 255), (110, 25, 20, 255), (x - 12) / 32)
    if 44 < x <= 60 and abs((y - 30) - (x - 44) * -0.9) <= 3:
        return (130, 130, 135, 255)
    if 22 <= x <= 34 and 14 <= y < 24:
        return (130, 130, 135, 255)
    return CLEAR


def quay_foam(frame):
    """Frame `frame` (0..7) of the foam along the quay wall: white bubbles
    on a soft band, the bubbles drifting along it and breathing in and out
    from frame to frame (ANIM_TEXTURE_LOOP cycles the eight)."""
    def pixel(x, y, w=128, h=16):
        band = max(0.0, 1.0 - abs(y - 8) / 8.0)
        wave = 0.5 + 0.5 * math.sin((x + frame * 4) * math.pi / 16 + frame * math.pi / 4)
        bubble = pixel_noise((x + frame * 3) // 3, y // 3, 7) > 0.7
        alpha = band * (0.35 + 0.45 * wave) + (0.3 if bubble and band > 0.3 else 0.0)
        return (255, 255, 255, int(255 * min(1.0, alpha)))
    return pixel


QUAY_TEXTURES = {
    "AMBR_B1_pennant.png": (64, 32, quay_pennant),
    "AMBR_B1_mast.png": (8, 128, quay_mast),
    "AMBR_B1_buoy.png": (32, 32, quay_buoy),
    "AMBR_B1_buoy_otr.png": (32, 64, quay_buoy_reflection),
    "AMBR_B1_sky.png": (64, 128, quay_sky),
    "AMBR_B1_clear.png": (4, 4, lambda x, y, w=4, h=4: CLEAR),
    "AMBR_B1_sea.png": (128, 64, quay_sea),
    "AMBR_B1_planks.png": (512, 256, quay_planks_with_gap),
    "AMBR_B1_funnel.png": (64, 64, quay_funnel),
    "AMBR_B1_glow.png": (64, 64, quay_glow),
    "AMBR_B1_gull.png": (64, 48, quay_gull),
    "AMBR_B1_coin.png": (32, 32, quay_coin),
    "AMBR_B1_plank.png": (128, 32, quay_plank),
    "AMBR_B1_gap.png": (128, 64, quay_gap),
    "AMBR_B1_crate.png": (128, 96, quay_crate),
    "AMBR_B1_arrow.png": (64, 64, quay_arrow),
    "AMBR_B1_sign.png": (360, 180, quay_sign),
    "AMBR_B1_lamp.png": (32, 128, quay_lamp),
    "AMBR_B1_house.png": (128, 96, quay_house),
    "AMBR_B1_vane.png": (64, 64, quay_vane),
    "AMBR_B1_water.png": (128, 32, quay_water),
    "AMBR_B1_flag.png": (64, 32, quay_flag),
    "AMBR_B1_foam01.png": (128, 16, quay_foam(0)),
    "AMBR_B1_foam02.png": (128, 16, quay_foam(1)),
    "AMBR_B1_foam03.png": (128, 16, quay_foam(2)),
    "AMBR_B1_foam04.png": (128, 16, quay_foam(3)),
    "AMBR_B1_foam05.png": (128, 16, quay_foam(4)),
    "AMBR_B1_foam06.png": (128, 16, quay_foam(5)),
    "AMBR_B1_foam07.png": (128, 16, quay_foam(6)),
    "AMBR_B1_foam08.png": (128, 16, quay_foam(7)),
    "AMBR_R1_inside.png": (600, 440, crate_inside),
    "AMBR_R1_key.png": (64, 32, crate_key),
    "AMBR_R1_oilcan.png": (64, 64, crate_oilcan),
}


def write_quay(root):
    folder = os.path.join(root, "Data", "Textures")
    for name, (w, h, pixel) in QUAY_TEXTURES.items():
        write_png(os.path.join(folder, name), w, h, pixel)


# --- Lighthouse Gallery, and a few loft things other scenes borrow ----------------------
# (the Net Loft itself is painted by tools/make_loft.py)

ROPE = (170, 135, 85, 255)
IRON = (95, 100, 108, 255)
BRASS = (196, 160, 70, 255)


def loft_box(x, y, w=64, h=64):
    if 4 <= x < 60 and 10 <= y < 60:
        if x < 7 or x > 56 or y < 13 or y > 56 or abs(x - y) < 2:
            return (70, 48, 26, 255)
        return blend((140, 100, 55, 255), (110, 78, 42, 255), pixel_noise(x // 4, y, 15))
    return CLEAR


def loft_shell(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 36, 22, 18) and y > 20:
        return blend((230, 200, 170, 255), (200, 150, 120, 255), ((x - 10) // 5) % 2 * 0.6)
    return CLEAR


def _paint_gallery_back(w=512, h=384):
    """The lighthouse gallery at dusk (half the scene's units a pixel): the
    sky over the sea's horizon, the lantern room's glass and brass behind
    the burner, the iron railing on the parapet, the spyglass's tripod and
    the pennant's pole on it, and the stone wall below."""
    c = Canvas(w, h)

    def sky(x, y):
        t = y / 124.0
        r, g, b = blend((26, 30, 74, 255), (200, 120, 110, 255), t ** 1.4)[:3]
        cloud = max(0.0, smooth_noise(x, y * 3, 40, 83) - 0.55) * 2.2
        r, g, b = blend((r, g, b), (236, 170, 150), cloud * t)
        return (r, g, b, 255)
    c.rect(0, 0, w, 124, sky)

    def sea(x, y):
        t = (y - 124) / 32.0
        band = 0.5 + 0.5 * math.sin(y * 1.3 + 0.05 * x + 4 * smooth_noise(x, y, 16, 84))
        r, g, b = blend((54, 60, 100, 255), (22, 40, 72, 255), t)[:3]
        return tuple(blend((r, g, b), (120, 110, 150), band * 0.25 * (1 - t))) + (255,)
    c.rect(0, 124, w, 156, sea)
    # The stone parapet and wall: large blocks, each shaded on its own.
    def wall(x, y):
        row = (y - 156) // 40
        off = 40 if row % 2 else 0
        bx = (x + off) // 80
        seam = (y - 156) % 40 < 3 or (x + off) % 80 < 3
        if seam:
            return (66, 62, 60, 255)
        t = 0.5 * smooth_noise(x, y, 10, 85) + 0.3 * ((bx * 7 + row * 3) % 5) / 5.0 + 0.2 * (((y - 156) % 40) / 40.0)
        return blend((176, 168, 154, 255), (120, 114, 106, 255), t)
    c.rect(0, 156, w, h, wall)
    c.rect(0, 152, w, 164, grain((150, 144, 134), (110, 104, 96), seed=86, scale=8.0, streak=(1.0, 0.2)))
    c.rect(0, 164, w, 168, solid((40, 36, 34), 150))
    # The iron railing along the parapet.
    c.rect(0, 96, w, 100, solid((34, 32, 36)))
    for x in range(6, w, 22):
        c.rect(x, 96, x + 3, 154, solid((34, 32, 36)))
    # The lantern room behind the burner: glass panes in a brass frame under
    # a copper dome, on a pedestal.
    cx = 256
    c.rect(cx - 46, 66, cx + 46, 150, lambda x, y: (150, 170, 190, int(90 + 60 * smooth_noise(x, y, 14, 87))))
    for x in range(cx - 46, cx + 47, 23):
        c.rect(x - 2, 66, x + 2, 150, shaded((190, 150, 70), (x, 100), 30))
    c.rect(cx - 50, 60, cx + 50, 68, solid((150, 110, 50)))
    c.rect(cx - 50, 148, cx + 50, 156, solid((150, 110, 50)))
    c.ellipse(cx, 60, 50, 30, shaded((120, 80, 50), (cx, 50), 50))
    c.rect(cx - 50, 60, cx + 50, 62, solid((90, 60, 30)))
    c.ellipse(cx, 26, 5, 5, solid((90, 60, 30)))
    c.polygon([(cx - 22, 156), (cx + 22, 156), (cx + 14, 196), (cx - 14, 196)], shaded((170, 130, 60), (cx, 170), 40))
    # The spyglass's tripod and the pennant's pole, standing on the parapet.
    for dx in (-14, 0, 14):
        c.segment(46, 100, 46 + dx, 154, 3, solid((90, 70, 44)))
    c.segment(154, 100, 154, 154, 4, solid((80, 64, 44)))
    c.ellipse(154, 100, 4, 4, solid((200, 160, 70)))
    return c


gallery_back = _pixels_of(_paint_gallery_back)


def gallery_filler(x, y, w=64, h=64):
    if 20 <= x <= 44 and 20 <= y <= 60:
        return blend(BRASS, (150, 115, 50, 255), (x - 20) / 24)
    if 26 <= x <= 38 and 10 <= y < 20:
        return (120, 90, 35, 255)
    return CLEAR


def gallery_burner(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 40, 24, 14):
        return blend(BRASS, (120, 90, 35, 255), pixel_noise(x, y, 19) * 0.4)
    if 28 <= x <= 36 and 12 <= y < 30:
        return (230, 225, 210, 255)
    return CLEAR


def gallery_reservoir(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 36, 26, 22):
        return blend((120, 125, 135, 255), (80, 85, 95, 255), abs(x - 32) / 26)
    if 28 <= x <= 36 and 6 <= y < 16:
        return (70, 70, 78, 255)
    return CLEAR


def gallery_amber(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 34, 22, 16):
        return blend((250, 180, 60, 230), (190, 110, 20, 230), math.hypot(x - 26, y - 28) / 24)
    return CLEAR


def gallery_spyglass(x, y, w=64, h=64):
    t = (x - 6) / 52
    if 0 <= t <= 1 and abs(y - 32 - (t - 0.5) * 20) <= 4 + 4 * t:
        return BRASS if int(t * 6) % 2 else (120, 90, 35, 255)
    return CLEAR


def gallery_flame(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 34, 9, 22):
        return blend((255, 250, 200, 255), (250, 150, 40, 220), math.hypot(x - 32, y - 40) / 22)
    return CLEAR


def gallery_oil(x, y, w=64, h=64):
    if inside_ellipse(x, y, 32, 36, 20, 12):
        return blend((60, 45, 20, 255), (150, 120, 50, 255), max(0.0, 1 - math.hypot(x - 26, y - 32) / 14))
    return CLEAR


def loft_wick(x, y, w=64, h=64):
    """The new lamp wick the Net Loft gives: a coil of pale cotton cord with
    a loose end, as the item pop-up and the panel show it."""
    dx, dy = x - 30, y - 34
    r = math.hypot(dx, dy)
    turn = (math.atan2(dy, dx) / (2 * math.pi)) % 1.0
    # a spiral of three turns, 5 px apart, the cord 4 px wide
    k = (r - 6 - 5 * turn) / 5
    on_coil = r <= 22 and abs(k - round(k)) * 5 <= 2.0
    tail = 48 <= x <= 60 and abs(y - (34 - (x - 48) * 1.6)) <= 2.2
    if on_coil or tail:
        shade = 0.3 * pixel_noise(x // 2, y // 2, 11) + (0.25 if abs(k - round(k)) * 5 > 1.2 else 0.0)
        return blend((248, 240, 222, 255), (180, 165, 140, 255), shade)
    return CLEAR


def gallery_fleet(x, y, w=64, h=32):
    # Three boats far out, dark hulls and dusky sails.
    for cx, size in ((14, 1.0), (34, 0.8), (52, 0.9)):
        hull = 24 <= y <= 27 and abs(x - cx) <= 7 * size - (y - 24)
        sail = 6 + (1 - size) * 8 <= y < 24 and 0 <= x - cx + 1 <= (y - 6) * 0.35 * size + 1
        if hull:
            return (35, 28, 22, 255)
        if sail:
            return (205, 175, 120, 255)
    return CLEAR


def gallery_board(x, y, w=64, h=64):
    # The lamp's signal board on the wall: a brass frame and its chips in the
    # start layout (below), not yet set.
    if not (4 <= x < 60 and 2 <= y < 62):
        return CLEAR
    if x < 8 or x >= 56 or y < 6 or y >= 58:
        return BRASS
    column, row = min(2, (x - 8) // 16), min(5, (y - 6) // 9)
    cx, cy = 16 + column * 16, 10 + row * 9
    if (x - cx) ** 2 + (y - cy) ** 2 <= 12:
        green = SIGNAL_BOARD_START[5 - row][column] == "G"
        return (70, 170, 80, 255) if green else (235, 200, 60, 255)
    return blend((50, 42, 36, 255), (70, 60, 50, 255), pixel_noise(x, y, 22) * 0.5)


# The signal board close up: its picture covers x -159..141, z -219..321 of
# the scene (300 x 540 units in 256 x 512 pixels). Buttons and chip sockets
# stand where the board's script draws its buttons and chips; the gallery's
# small picture of the board (gallery_board) shows the chips' start layout.
SIGNAL_BOARD_START = ["GGY", "YYY", "YGG", "YYY", "GGY", "GGG"]


def _board_world(x, y):
    return -159 + x * 300 / 256, 321 - y * 540 / 512


def signal_board(x, y, w=256, h=512):
    wx, wz = _board_world(x, y)
    for c in range(2):
        for r in range(5):
            d = math.hypot(wx - (-54 + 88 * c), wz - (-123 + 88 * r))
            if d <= 21:
                return (60, 45, 20, 255)
    for c in range(3):
        for r in range(6):
            d = math.hypot(wx - (-97 + 88 * c), wz - (-169 + 88 * r))
            if d <= 30:
                return blend((24, 20, 18, 255), (40, 32, 26, 255), d / 30)
            if d <= 33:
                return (40, 32, 26, 255)
    if x < 10 or x >= w - 10 or y < 10 or y >= h - 10:
        return blend(BRASS, (140, 105, 40, 255), pixel_noise(x // 2, y // 2, 23) * 0.6)
    return blend((52, 44, 38, 255), (74, 62, 50, 255), pixel_noise(x // 3, y // 3, 24) * 0.6)


def _board_disk(x, y, radius, inside):
    """A disk of `radius` pixels (of 32) centred in a 64 x 64 picture, the
    pixel of `inside`(d) within it, clear outside."""
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    return inside(d) if d <= radius else (0, 0, 0, 0)


def signal_chip(colour):
    """One chip of the signal board, 33 units across its half: a coloured
    face darkening to its rim."""
    def pixel(x, y):
        return _board_disk(x, y, 32, lambda d: blend(colour, (30, 30, 30, 255), max(0.0, d * 33 / 32 - 24) / 12)
                           if d * 33 / 32 <= 30 else (40, 32, 26, 255))
    return pixel


def signal_button(x, y):
    """A brass button of the signal board, 21 units across its half."""
    return _board_disk(x, y, 32, lambda d: blend((240, 210, 120, 255), BRASS, d * 21 / 32 / 18)
                       if d * 21 / 32 <= 18 else (60, 45, 20, 255))


HIDDEN_TEXTURES = {
    "AMBR_B4_fleet.png": (64, 32, gallery_fleet),
    "AMBR_B4_board.png": (64, 64, gallery_board),
    "AMBR_B21_board.png": (256, 512, signal_board),
    "AMBR_B4_flame.png": (64, 64, gallery_flame),
    "AMBR_B4_oil.png": (64, 64, gallery_oil),
    "AMBR_HK_box.png": (64, 64, loft_box),
    "AMBR_HK_shell.png": (64, 64, loft_shell),
    "AMBR_HK_wick.png": (64, 64, loft_wick),
    "AMBR_B4_back.png": (512, 384, gallery_back),
    "AMBR_B4_filler.png": (64, 64, gallery_filler),
    "AMBR_B4_burner.png": (64, 64, gallery_burner),
    "AMBR_B4_reservoir.png": (64, 64, gallery_reservoir),
    "AMBR_B4_amber.png": (64, 64, gallery_amber),
    "AMBR_B4_spyglass.png": (64, 64, gallery_spyglass),
    "AMBR_B21_green.png": (64, 64, signal_chip((70, 170, 80, 255))),
    "AMBR_B21_yellow.png": (64, 64, signal_chip((235, 200, 60, 255))),
    "AMBR_B21_button.png": (64, 64, signal_button),
}


def write_hidden(root):
    folder = os.path.join(root, "Data", "Textures")
    for name, (w, h, pixel) in HIDDEN_TEXTURES.items():
        write_png(os.path.join(folder, name), w, h, pixel)


# --- Harbour Street, its notice board and its strongbox ------------------------
# Evening light as on the quay: house fronts against the dusk, lit windows,
# cobbles; the things the player uses stand out by shape, not by colour alone.


WALLS = [(196, 120, 90, 255), (210, 190, 150, 255), (120, 140, 150, 255), (180, 150, 110, 255)]


def street_houses(x, y, w=256, h=128):
    # Four house fronts: gabled roofs against the sky, lit windows.
    house = x // 64
    cx = house * 64 + 32
    roof_top = 10 + (house % 2) * 8
    if y < roof_top + 22:
        if y >= roof_top and abs(x - cx) <= (y - roof_top) * 1.45 + 2:
            return blend((90, 50, 45, 255), (60, 35, 32, 255), pixel_noise(x // 3, y // 2, 20))
        if house == 1 and 44 <= x - house * 64 <= 50 and roof_top - 6 <= y < roof_top + 10:
            return (80, 60, 55, 255)  # a chimney
        return CLEAR
    lx = x - house * 64
    if lx < 2 or lx > 61:
        return (70, 55, 45, 255)
    row = (y - roof_top - 26) % 34
    if 10 <= lx <= 22 or 41 <= lx <= 53:
        if 4 <= row <= 18 and y < h - 20:
            if lx in (16, 47) or row == 11:
                return (60, 45, 35, 255)
            lit = pixel_noise(house, (y - roof_top) // 34 * 2 + (lx > 32), 21) > 0.35
            return (255, 205, 110, 255) if lit else (40, 50, 70, 255)
    return blend(WALLS[house % 4], (WALLS[house % 4][0] - 40, WALLS[house % 4][1] - 40, WALLS[house % 4][2] - 40, 255),
                pixel_noise(x // 4, y // 4, 22) * 0.4 + y / h * 0.4)


def street_cobbles(x, y, w=256, h=128):
    # Small worn cobbles in staggered rows, lighter toward the viewer.
    row = y // 8
    shift = (row % 2) * 5
    cx = (x + shift) // 10
    lx, ly = (x + shift) % 10, y % 8
    if not inside_ellipse(lx, ly, 4.5, 3.5, 4.6, 3.4):
        return (62, 56, 52, 255)
    tone = pixel_noise(cx, row, 23)
    return blend((128, 120, 110, 255), (96, 90, 86, 255), tone * 0.6 + (ly / 8) * 0.3 - y / h * 0.2)


def street_door(x, y, w=64, h=128):
    # The harbour office's door: green planks in a stone frame, a brass
    # handle and keyhole.
    if x < 6 or x > 57 or y < 8:
        return (150, 140, 125, 255)
    if x % 13 == 6:
        return (25, 45, 35, 255)
    if inside_ellipse(x, y, 46, 70, 4, 4):
        return BRASS
    if 44 <= x <= 48 and 78 <= y <= 86:
        return (15, 15, 15, 255)
    return blend((45, 90, 65, 255), (30, 65, 45, 255), pixel_noise(x // 3, y // 6, 24) * 0.6)


def street_door_open(x, y, w=64, h=128):
    # The doorway open: warm lamplight inside, the door leaf swung in.
    if x < 6 or x > 57 or y < 8:
        return (150, 140, 125, 255)
    if x < 16 and y > 8 + (16 - x) * 0.6:
        return blend((45, 90, 65, 255), (25, 50, 35, 255), (16 - x) / 10)
    return blend((120, 80, 40, 255), (40, 25, 15, 255), abs(y - 60) / 70)


def street_keybow(x, y, w=32, h=32):
    # A key's bow standing out of a lock: a ring and a stub of shaft.
    d = math.hypot(x - 16, y - 12)
    if 5 <= d <= 9:
        return BRASS
    if 14 <= x <= 18 and 20 <= y <= 30:
        return (170, 135, 55, 255)
    return CLEAR


def street_ironbow(x, y, w=32, h=32):
    d = math.hypot(x - 16, y - 12)
    if 5 <= d <= 10 or (13 <= x <= 19 and 21 <= y <= 31):
        return (60, 62, 70, 255)
    return CLEAR


def street_trunk(x, y, w=16, h=128):
    # The garden tree's trunk: bark, darker at the edges.
    return blend((95, 65, 40, 255), (60, 40, 25, 255), abs(x - w / 2) / (w / 2))


def street_crown(x, y, w=64, h=64):
    # A round clump of leaves, lighter towards the top left.
    if not inside_ellipse(x, y, 32, 32, 30, 28):
        return CLEAR
    light = 1.0 - math.hypot(x - 22, y - 20) / 50
    return blend((40, 85, 35, 255), (95, 150, 60, 255), max(0.0, min(1.0, light + 0.3 * pixel_noise(x // 3, y // 3, 11))))


def street_board(x, y, w=128, h=96):
    # The notice board on two posts: a frame, cork and pinned papers.
    if y >= 72:
        return (70, 48, 28, 255) if 12 <= x <= 20 or 107 <= x <= 115 else CLEAR
    if x < 5 or x > 122 or y < 5 or y > 67:
        return (95, 62, 35, 255)
    for left, top, right, bottom, colour in [(14, 12, 40, 44, (240, 235, 215, 255)), (50, 16, 80, 40, (250, 240, 180, 255)),
                                             (88, 10, 114, 56, (225, 225, 235, 255)), (30, 48, 66, 62, (240, 220, 200, 255))]:
        if left <= x <= right and top <= y <= bottom:
            return (90, 90, 100, 255) if (y - top) % 5 == 3 and left + 3 < x < right - 3 else colour
    return blend((190, 140, 85, 255), (160, 110, 65, 255), pixel_noise(x, y, 25))


def street_loft(x, y, w=96, h=128):
    # The net loft's barn door: planks with a cross brace, a net hung over it.
    if x < 4 or x > 91 or y < 4:
        return (60, 42, 25, 255)
    if 20 <= y <= 60 and ((x + y) % 11 < 1 or (x - y) % 11 < 1) and inside_ellipse(x, y, 48, 30, 40, 26):
        return ROPE
    if abs((x - 4) - (y - 4) * 87 / 123) < 3 or abs(y - 64) < 3:
        return (80, 55, 30, 255)
    if x % 12 == 0:
        return (70, 48, 27, 255)
    return blend((130, 92, 55, 255), (105, 72, 42, 255), pixel_noise(x // 3, y // 8, 26) * 0.7)


def _gate_pillar(x, y):
    return blend((150, 145, 135, 255), (110, 105, 98, 255), pixel_noise(x // 4, y // 6, 27)) \
        if (y % 16 != 0 and (x + (y // 16) * 6) % 20 != 0) else (80, 78, 72, 255)


def street_gate(x, y, w=128, h=128):
    # The lighthouse gate shut: iron bars and a lock plate between stone pillars.
    if x < 16 or x > 111:
        return _gate_pillar(x, y)
    if y < 12 + abs(x - 64) * 0.2:
        return CLEAR
    if x % 10 < 3 or abs(y - 40) < 3 or abs(y - 100) < 3 or 60 <= x <= 67:
        return (45, 47, 52, 255)
    if 54 <= x <= 74 and 62 <= y <= 82:
        return (70, 72, 80, 255)
    return CLEAR


def street_gate_open(x, y, w=128, h=128):
    # The gate swung open: the leaves folded back to the pillars, rocky
    # ground beyond with the sandy path out to the lighthouse.
    if x < 16 or x > 111:
        return _gate_pillar(x, y)
    if (x < 30 or x > 97) and y > 20:
        return (45, 47, 52, 255) if (x % 4 < 2 or abs(y - 40) < 3 or abs(y - 100) < 3) else CLEAR
    if y < 70:
        return CLEAR
    t = (y - 70) / (h - 70)
    if abs(x - 64) <= 4 + 26 * t:
        return blend((200, 180, 135, 255), (165, 145, 105, 255), pixel_noise(x // 2, y // 2, 28) * 0.6)
    return blend((95, 90, 70, 255), (70, 75, 60, 255), pixel_noise(x // 3, y // 3, 36) * 0.7)


def street_lighthouse(x, y, w=64, h=128):
    # The dark lighthouse out on its point: striped tower, unlit lamp room.
    if 24 <= x <= 40 and 8 <= y <= 28:
        return (50, 55, 70, 255) if 12 <= y <= 24 and 26 <= x <= 38 else (30, 30, 35, 255)
    if 4 <= y <= 8 and 26 <= x <= 38:
        return (160, 40, 35, 255)
    half = 8 + (y - 28) * 0.09
    if y > 28 and abs(x - 32) <= half:
        return (235, 230, 220, 255) if ((y - 28) // 16) % 2 == 0 else (170, 45, 40, 255)
    return CLEAR


def street_strongbox(x, y, w=64, h=48):
    if 4 <= x <= 59 and 6 <= y <= 45:
        if x < 7 or x > 56 or y < 9 or y > 42:
            return (40, 42, 48, 255)
        if inside_ellipse(x, y, 40, 25, 7, 7):
            return (200, 190, 160, 255) if not inside_ellipse(x, y, 40, 25, 3, 3) else (60, 60, 60, 255)
        return blend((100, 105, 115, 255), (70, 75, 85, 255), (x - 7) / 50)
    return CLEAR


def street_barrel(x, y, w=64, h=64):
    if 12 <= x <= 52 and 6 <= y <= 60:
        if abs(y - 16) < 2 or abs(y - 50) < 2:
            return (60, 60, 66, 255)
        bulge = 1 - abs(y - 33) / 40
        if abs(x - 32) <= 14 + 6 * bulge:
            return blend((140, 95, 50, 255), (95, 62, 32, 255), abs(x - 32) / 20)
    return CLEAR


def board_cork(x, y, w=256, h=192):
    if x < 10 or x > w - 11 or y < 10 or y > h - 11:
        return blend((110, 72, 40, 255), (80, 52, 28, 255), pixel_noise(x // 2, y, 29))
    return blend((200, 150, 95, 255), (165, 118, 70, 255), pixel_noise(x, y, 30) * 0.8)


def board_paper(x, y, w=64, h=64):
    # A notice nobody needs: a pin and lines of print.
    if inside_ellipse(x, y, 32, 8, 3, 3):
        return (190, 40, 40, 255)
    if 6 <= x <= 57 and 4 <= y <= 60:
        if y % 7 == 3 and 12 <= x <= 52 and pixel_noise(x // 6, y, 31) > 0.2:
            return (70, 70, 80, 255)
        return (232, 228, 210, 255)
    return CLEAR


def board_note(x, y, w=64, h=80):
    # Greta's note: yellowed paper, a pin, handwritten lines and her "G".
    if inside_ellipse(x, y, 32, 7, 3, 3):
        return (40, 90, 170, 255)
    if 4 <= x <= 59 and 3 <= y <= 76:
        if (y - 14) % 9 in (0, 1) and 10 <= x <= 52 and 14 <= y <= 55 and \
                abs(math.sin(x * 0.7 + y)) > 0.25:
            return (60, 40, 90, 255)
        if inside_ellipse(x, y, 44, 66, 6, 6) and not inside_ellipse(x, y, 45, 66, 3, 3) and not (x > 46 and y < 66):
            return (60, 40, 90, 255)
        return blend((250, 235, 170, 255), (225, 205, 140, 255), pixel_noise(x // 3, y // 3, 32) * 0.5)
    return CLEAR


TIDE_ROWS = ["0615", "1240", "1850", "0105"]


def board_tide(x, y, w=128, h=96):
    # The tide table: a header band and four rows of times.
    if x < 3 or x > 124 or y < 3 or y > 92:
        return CLEAR
    if y < 18:
        return (40, 70, 120, 255) if not (6 <= y <= 14 and 10 <= x <= 118 and (x // 6) % 2 == 0) else (210, 220, 235, 255)
    if (y - 18) % 18 == 0 or x == 64:
        return (120, 120, 135, 255)
    row = (y - 18) // 18
    if row < 4:
        if digit_at(TIDE_ROWS[row], x, y, 74, 18 + row * 18 + 5, 2):
            return (30, 30, 40, 255)
        if 10 <= x <= 54 and 23 + row * 18 <= y <= 31 + row * 18:
            return (40, 70, 120, 255) if row % 2 == 0 else (120, 60, 40, 255)
    return (240, 240, 230, 255)


def box_front(x, y, w=256, h=192):
    # The strongbox, close: a riveted steel face, its door on the left.
    if x < 6 or x > w - 7 or y < 6 or y > h - 7:
        return (35, 37, 42, 255)
    if (x in (16, w - 17) or y in (16, h - 17)) and (x + y) % 12 < 4:
        return (160, 165, 175, 255)
    if 24 <= x <= 150 and 26 <= y <= 166:
        if x in (24, 150) or y in (26, 166):
            return (30, 32, 36, 255)
        if 132 <= x <= 140 and 80 <= y <= 110:
            return (180, 170, 130, 255)
        return blend((115, 120, 130, 255), (85, 90, 100, 255), (x - 24) / 126 * 0.6 + pixel_noise(x // 3, y // 3, 33) * 0.2)
    return blend((95, 100, 110, 255), (70, 74, 84, 255), pixel_noise(x // 3, y // 3, 34) * 0.5)


def box_open(x, y, w=128, h=160):
    # The box open: a compartment lined with red cloth, the door leaf swung
    # to the left; the iron key lies on the cloth.
    if x < 18:
        return blend((115, 120, 130, 255), (70, 75, 85, 255), x / 18)
    if y < 4 or y > h - 5 or x > w - 5:
        return (30, 32, 36, 255)
    return blend((150, 50, 45, 255), (95, 28, 25, 255), pixel_noise(x // 2, y // 2, 35) * 0.3 + y / h * 0.5)


def box_keypad(x, y, w=96, h=128):
    if x < 4 or x > 91 or y < 4 or y > 123:
        return (30, 30, 34, 255)
    if 12 <= x <= 83 and 10 <= y <= 28:
        return (40, 80, 50, 255)
    col, row = (x - 12) // 25, (y - 36) // 22
    if 0 <= col < 3 and 0 <= row < 4 and x >= 12 and y >= 36:
        lx, ly = (x - 12) % 25, (y - 36) % 22
        if 1 <= lx <= 21 and 1 <= ly <= 18:
            label = "123456789*0#"[row * 3 + col]
            if digit_at(label, x, y, 12 + col * 25 + 8, 36 + row * 22 + 5, 2):
                return (30, 30, 30, 255)
            return (200, 200, 190, 255)
    return (75, 78, 86, 255)


def box_key_down(label):
    """A keypad key held down: its cap darker and its label lighter, as
    the keypad's script shows it for a fifth of a second."""
    def pixel(x, y, w=32, h=32):
        if x < 2 or x > 29 or y < 2 or y > 29:
            return (40, 42, 46, 255)
        if digit_at(label, x, y, 11, 8, 3):
            return (230, 230, 220, 255)
        return (110, 112, 106, 255)
    return pixel


def box_display_digit(label):
    """One digit of the keypad's display, bright green on its dark green."""
    def pixel(x, y, w=16, h=24):
        if digit_at(label, x, y, 2, 2, 4):
            return (150, 255, 160, 255)
        return (40, 80, 50, 255)
    return pixel


def box_lighthouse_key(x, y, w=96, h=48):
    # The lighthouse key: a big iron key, its bow a ring, a double bit.
    d = math.hypot(x - 18, y - 24)
    if 8 <= d <= 15:
        return blend((80, 82, 90, 255), (45, 47, 52, 255), (x + y) / 60)
    if 32 <= x <= 88 and 21 <= y <= 27:
        return (70, 72, 80, 255)
    if (74 <= x <= 80 or 83 <= x <= 88) and 27 < y <= 38:
        return (60, 62, 70, 255)
    return CLEAR


def street_shopsign(x, y, w=64, h=48):
    """The chandler's sign: a fish on a board, nose to the left (so a
    mirrored frame of its swing shows)."""
    if 3 <= x < w - 3 and 3 <= y < h - 3:
        body = inside_ellipse(x, y, 28, 24, 16, 9)
        tail = 42 <= x <= 54 and abs(y - 24) <= (x - 42) * 0.8
        if body or tail:
            return (210, 190, 120, 255) if not inside_ellipse(x, y, 18, 21, 2, 2) else (30, 30, 30, 255)
        return (120, 40, 35, 255)
    return (70, 50, 30, 255)


def street_tobin(x, y, w=64, h=128):
    """Tobin: cap, face and beard, a dark blue coat, grey trousers, boots."""
    if inside_ellipse(x, y, 32, 8, 13, 6):
        return (40, 45, 60, 255)
    if inside_ellipse(x, y, 32, 19, 10, 11):
        return (200, 200, 205, 255) if y > 22 else (225, 180, 150, 255)
    if 29 <= y < 88 and abs(x - 32) <= 14 + (y - 29) // 12:
        return (35, 50, 95, 255) if abs(x - 32) > 1 or y % 10 != 0 else (200, 170, 60, 255)
    if 88 <= y < 118 and 20 <= x < 44 and not (30 <= x < 34):
        return (110, 110, 115, 255)
    if 118 <= y < 126 and 16 <= x < 48 and not (30 <= x < 34):
        return (40, 25, 15, 255)
    return CLEAR


def street_tobin_arm(x, y, w=16, h=64):
    """His right arm: a coat sleeve and the hand at its end."""
    if y < 50 and 2 <= x < 14:
        return (35, 50, 95, 255)
    if inside_ellipse(x, y, 8, 56, 6, 6):
        return (225, 180, 150, 255)
    return CLEAR


def box_cursor(lit):
    """The keypad display's cursor, lit or out (the display's own green)."""
    return lambda x, y, w=8, h=16: (150, 255, 150, 255) if lit else (40, 80, 50, 255)


def street_brazier(x, y, w=64, h=48):
    """The brazier by the harbour office: an iron bowl of glowing coals on
    three legs; its fire (Back_3_anim.xml) rises from the coals at the top."""
    if y < 22:
        # the bowl: its rim at the top, rounded below
        if abs(x - 31.5) <= 30 - max(0, y - 10) * 0.9:
            if y < 5:
                return blend((255, 200, 80, 255), (200, 60, 20, 255), pixel_noise(x // 2, y, 31))  # the coals
            if y < 7:
                return (70, 66, 64, 255)  # the rim
            return blend((58, 54, 52, 255), (30, 28, 28, 255), abs(x - 31.5) / 30)
        return CLEAR
    for leg in (14, 31.5, 49):
        lean = (leg - 31.5) * (y - 22) / 60
        if abs(x - (leg + lean)) < 2:
            return (40, 38, 38, 255)
    return CLEAR


STREET_TEXTURES = {
    "AMBR_B3_brazier.png": (64, 48, street_brazier),
    "AMBR_B3_houses.png": (256, 128, street_houses),
    "AMBR_B3_cobbles.png": (256, 128, street_cobbles),
    "AMBR_B3_door.png": (64, 128, street_door),
    "AMBR_B3_door_open.png": (64, 128, street_door_open),
    "AMBR_B3_keybow.png": (32, 32, street_keybow),
    "AMBR_B3_ironbow.png": (32, 32, street_ironbow),
    "AMBR_B3_board.png": (128, 96, street_board),
    "AMBR_B3_loft.png": (96, 128, street_loft),
    "AMBR_B3_gate.png": (128, 128, street_gate),
    "AMBR_B3_gate_open.png": (128, 128, street_gate_open),
    "AMBR_B3_lighthouse.png": (64, 128, street_lighthouse),
    "AMBR_B3_strongbox.png": (64, 48, street_strongbox),
    "AMBR_B3_barrel.png": (64, 64, street_barrel),
    "AMBR_B3_trunk.png": (16, 128, street_trunk),
    "AMBR_B3_crown.png": (64, 64, street_crown),
    "AMBR_B3_shopsign.png": (64, 48, street_shopsign),
    "AMBR_B3_tobin.png": (64, 128, street_tobin),
    "AMBR_B3_tobin_arm.png": (16, 64, street_tobin_arm),
    "AMBR_R31_cork.png": (256, 192, board_cork),
    "AMBR_R31_paper.png": (64, 64, board_paper),
    "AMBR_R31_note.png": (64, 80, board_note),
    "AMBR_R31_tide.png": (128, 96, board_tide),
    "AMBR_R213_front.png": (256, 192, box_front),
    "AMBR_R213_open.png": (128, 160, box_open),
    "AMBR_R213_keypad.png": (96, 128, box_keypad),
    "AMBR_R213_cursor01.png": (8, 16, box_cursor(True)),
    "AMBR_R213_cursor02.png": (8, 16, box_cursor(False)),
    "AMBR_R213_key.png": (96, 48, box_lighthouse_key),
    # The keypad's script shows a key held down and the digits typed.
    "AMBR_R213_keydown1.png": (32, 32, box_key_down("1")),
    "AMBR_R213_keydown2.png": (32, 32, box_key_down("2")),
    "AMBR_R213_keydown3.png": (32, 32, box_key_down("3")),
    "AMBR_R213_keydown4.png": (32, 32, box_key_down("4")),
    "AMBR_R213_keydown5.png": (32, 32, box_key_down("5")),
    "AMBR_R213_keydown6.png": (32, 32, box_key_down("6")),
    "AMBR_R213_keydown7.png": (32, 32, box_key_down("7")),
    "AMBR_R213_keydown8.png": (32, 32, box_key_down("8")),
    "AMBR_R213_keydown9.png": (32, 32, box_key_down("9")),
    "AMBR_R213_digit1.png": (16, 24, box_display_digit("1")),
    "AMBR_R213_digit2.png": (16, 24, box_display_digit("2")),
    "AMBR_R213_digit3.png": (16, 24, box_display_digit("3")),
    "AMBR_R213_digit4.png": (16, 24, box_display_digit("4")),
    "AMBR_R213_digit5.png": (16, 24, box_display_digit("5")),
    "AMBR_R213_digit6.png": (16, 24, box_display_digit("6")),
    "AMBR_R213_digit7.png": (16, 24, box_display_digit("7")),
    "AMBR_R213_digit8.png": (16, 24, box_display_digit("8")),
    "AMBR_R213_digit9.png": (16, 24, box_display_digit("9")),
}


def _paint_talk():
    """Three short arcs by a speaker's head, as a picture draws speech: a
    cream stroke on a dark rim, so that it reads on any wall."""
    c = Canvas(64, 64)
    for width, colour in ((7, (40, 30, 24)), (4, (255, 240, 200))):
        for r in (14, 25, 36):
            c.arc(66, 32, r, 145, 215, width, solid(colour))
    return c


street_talk = _pixels_of(_paint_talk)


def write_street(root):
    folder = os.path.join(root, "Data", "Textures")
    for name, (w, h, pixel) in list(STREET_TEXTURES.items()) + [("AMBR_B3_talk.png", (64, 64, street_talk))]:
        write_png(os.path.join(folder, name), w, h, pixel)


# --- the game panel ----------------------------------------------------------
def portal_arrow(x, y, fill, w=64, h=64):
    """A wide arrow pointing up the picture (the panel turns it toward the
    portal), with a dark rim."""
    cx = w / 2
    head = y < 30 and abs(x - cx) < (y - 2) * 0.9
    shaft = 30 <= y < 60 and abs(x - cx) < 10
    if not (head or shaft):
        return CLEAR
    inner = (y < 30 and abs(x - cx) < (y - 5) * 0.9) or (30 <= y < 57 and abs(x - cx) < 7)
    return fill if inner else INK


def write_panel(root):
    textures = os.path.join(root, "Data", "Textures")
    write_tga(os.path.join(textures, "Strelki.tga"), 64, 64, lambda x, y: portal_arrow(x, y, AMBER))
    write_tga(os.path.join(textures, "Strelki_system.tga"), 64, 64,
              lambda x, y: portal_arrow(x, y, (250, 245, 230, 255)))


def main(argv):
    sections = {"loading": write_loading, "cursors": write_cursors, "quay": write_quay,
                "hidden": write_hidden, "panel": write_panel, "street": write_street}
    if len(argv) >= 2 and argv[1] in sections:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        sections[argv[1]](argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
