#!/usr/bin/env python3
"""Writes the demo's extras: the pictures, models, form and texts of the
extras window and its strategy guide.

    python3 tools/make_extras.py [DEMODIR]

writes (default Demo):

- "Data/Textures/Extras_concept_NN.jpg": 13 concept pictures, painted from
  the demo's places (the same painters draw the wallpapers and screenshots);
- "DataLoc/Wallpapers/AMBR_wallpaperN_1024x768.jpg" and "_1280x800.jpg": the
  9 wallpapers in two sizes (their thumbnails draw the 1024 x 768 file);
- "Data/Guide/scrNNN.jpg": the guide's screenshots, a place with the spot
  to click ringed;
- "Data/Models/Extras_window.qrnm" and ".qrnt": thumbnails, big pictures,
  their hit meshes, the guide's screenshot frames and "Screen_big";
- "Data/Interface/ExtrasMenu.xml": the window and its 75 guide pages;
- "DataLoc/Text/extras.xml": the texts of groups "k_extras" and "k_guide".

JPEG files are encoded by cjpeg (libjpeg-turbo-progs) or, without it, by
ImageMagick's convert, from a PPM the painters fill; PNG files by
tools/make_pictures.py.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, write_png  # noqa: E402
from puzzles.lock_answers import lock_answer  # noqa: E402


# --- JPEG output -------------------------------------------------------------
def _jpeg_tool():
    if shutil.which("cjpeg"):
        return "cjpeg"
    for candidate in ("/usr/bin/convert", "convert"):
        if shutil.which(candidate):
            return candidate
    sys.exit("make_extras.py: neither cjpeg nor ImageMagick's convert is installed")


def write_jpeg(path, width, height, pixel, quality=70):
    """pixel(x, y) -> (r, g, b), 0..255; y = 0 is the top row."""
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(pixel(x, y))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as ppm:
        ppm.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rows))
        name = ppm.name
    try:
        tool = _jpeg_tool()
        if tool == "cjpeg":
            subprocess.run(["cjpeg", "-quality", str(quality), "-optimize", "-outfile", path, name], check=True)
        else:
            subprocess.run([tool, name, "-strip", "-quality", str(quality), path], check=True)
    finally:
        os.unlink(name)


# --- painters: the demo's places ---------------------------------------------
def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def _noise(x, y, seed=0):
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFF) / 255.0


DUSK_TOP, DUSK_LOW = (40, 46, 96), (240, 150, 70)
SEA_FAR, SEA_NEAR = (40, 90, 120), (14, 40, 70)
WOOD, WOOD_DARK = (140, 96, 56), (84, 56, 32)
AMBER = (236, 160, 40)


def sky_and_sea(u, v, horizon=0.55):
    if v < horizon:
        return _mix(DUSK_TOP, DUSK_LOW, v / horizon)
    t = (v - horizon) / (1 - horizon)
    base = _mix(SEA_FAR, SEA_NEAR, t)
    glint = 0.5 + 0.5 * math.sin(u * 60 + v * 200)
    return _mix(base, (250, 200, 120), 0.25 * glint * (1 - t) * (abs(u - 0.7) < 0.08))


def lighthouse(u, v, cx=0.8, base=0.55, c=None):
    """A lighthouse tower standing on the horizon; None where it is not."""
    top = base - 0.32
    half = 0.025 + 0.02 * (v - top) / (base - top)
    if top <= v <= base and abs(u - cx) < half:
        band = int((v - top) * 40) % 2
        return (220, 220, 210) if band else (190, 50, 40)
    if top - 0.05 <= v < top and abs(u - cx) < 0.03:
        return c or AMBER
    return None


def place_quay(u, v):
    if v > 0.7:  # boardwalk
        plank = int(u * 14)
        grain = _noise(int(u * 400), int(v * 60), plank)
        gap = (u * 14) % 1 < 0.04 or (0.45 < u < 0.55 and 0.8 < v < 0.86)
        return WOOD_DARK if gap else _mix(WOOD, WOOD_DARK, grain * 0.4)
    lh = lighthouse(u, v)
    if lh:
        return lh
    if 0.2 < u < 0.32 and 0.6 < v < 0.7:  # the tackle crate
        return _mix((150, 100, 50), (90, 60, 30), (v - 0.6) * 10)
    return sky_and_sea(u, v)


def place_crate(u, v):
    edge = min(u, 1 - u, v, 1 - v)
    if edge < 0.08:
        return WOOD_DARK
    board = int(v * 6)
    c = _mix(WOOD, WOOD_DARK, _noise(int(u * 300), board, 3) * 0.5)
    if 0.3 < u < 0.45 and 0.45 < v < 0.6:
        return (200, 180, 90)  # the office key's tag
    if 0.6 < u < 0.75 and 0.35 < v < 0.7:
        return (70, 90, 80)  # the oil can
    return c


def place_street(u, v):
    if v > 0.78:
        return _mix((90, 86, 80), (60, 58, 54), _noise(int(u * 80), int(v * 40), 5))
    for i, (x0, x1, roof) in enumerate(((0.0, 0.22, 0.3), (0.24, 0.5, 0.22), (0.52, 0.74, 0.35),
                                        (0.76, 1.0, 0.26))):
        if x0 <= u < x1 and v > roof:
            window = (int(u * 30) % 3 == 1) and (int(v * 20) % 3 == 1) and v < 0.7
            return AMBER if window else _mix((120, 80, 70), (70, 60, 80), i / 3)
    return _mix(DUSK_TOP, DUSK_LOW, v / 0.8)


def place_board(u, v):
    if 0.15 < u < 0.85 and 0.12 < v < 0.88:
        for (x0, y0, x1, y1) in ((0.2, 0.2, 0.45, 0.5), (0.52, 0.18, 0.8, 0.42), (0.55, 0.5, 0.8, 0.82)):
            if x0 < u < x1 and y0 < v < y1:
                line = int((v - y0) * 60) % 3 == 0 and u < x1 - 0.03
                return (60, 60, 70) if line else (236, 228, 200)
        return _mix((150, 110, 70), (120, 84, 50), _noise(int(u * 200), int(v * 200), 7))
    return place_street(u, v)


def place_strongbox(u, v):
    if 0.25 < u < 0.75 and 0.15 < v < 0.85:
        kx, ky = (u - 0.3) / 0.4 * 3, (v - 0.3) / 0.5 * 4
        if 0 <= kx < 3 and 0 <= ky < 4 and (kx % 1) < 0.8 and (ky % 1) < 0.8:
            return (210, 200, 170)
        return (70, 76, 84)
    return _mix((60, 50, 40), (40, 32, 26), v)


def place_loft(u, v):
    c = _mix((90, 70, 50), (40, 30, 24), v * 0.8)
    mesh = (abs(((u * 30 + v * 30) % 1) - 0.5) < 0.06) or (abs(((u * 30 - v * 30) % 1) - 0.5) < 0.06)
    if mesh and v < 0.7:
        c = _mix(c, (200, 190, 150), 0.6)
    for i, (cx, cy, r) in enumerate(((0.2, 0.7, 0.05), (0.5, 0.8, 0.04), (0.75, 0.65, 0.06), (0.35, 0.45, 0.03))):
        if (u - cx) ** 2 + ((v - cy) * 0.75) ** 2 < r * r:
            return ((220, 70, 50), (230, 200, 60), (60, 140, 200), (240, 240, 230))[i]
    return c


def place_gallery(u, v):
    d = math.hypot(u - 0.5, (v - 0.4) * 0.75)
    if d < 0.12:
        return _mix((255, 240, 180), AMBER, d / 0.12)
    if 0.35 < u < 0.65 and 0.52 < v < 0.6:
        return (60, 60, 70)  # the burner
    if v > 0.82:
        return _mix((70, 70, 80), (40, 40, 50), (v - 0.82) * 5)
    if (u * 10) % 1 < 0.05 and v > 0.6:
        return (30, 30, 40)  # the railing
    return _mix(sky_and_sea(u, v, 0.7), AMBER, max(0.0, 0.35 - d))


def place_signal(u, v):
    if 0.15 < u < 0.85 and 0.1 < v < 0.9:
        cx, cy = int((u - 0.15) / 0.7 * 6), int((v - 0.1) / 0.8 * 3)
        fu, fv = ((u - 0.15) / 0.7 * 6) % 1, ((v - 0.1) / 0.8 * 3) % 1
        if 0.15 < fu < 0.85 and 0.15 < fv < 0.85:
            return (80, 180, 90) if (cx + cy) % 2 == 0 else (230, 200, 60)
        return (50, 54, 60)
    return (30, 30, 36)


def place_pier(u, v):
    rain = (int(u * 300 + v * 120) % 23 == 0) and _noise(int(u * 300), int(v * 50), 9) > 0.6
    c = _mix((60, 66, 80), (110, 116, 126), v / 0.5) if v < 0.5 else _mix((40, 60, 74), (16, 28, 40), v)
    for px in (0.15, 0.3, 0.52, 0.7, 0.88):
        if abs(u - px) < 0.012 and 0.42 < v < 0.8 + 0.05 * math.sin(px * 20):
            c = (50, 40, 34)
    if 0.6 < u < 0.72 and 0.62 < v < 0.74:
        c = (110, 90, 60)  # the wrecked locker
    return _mix(c, (200, 210, 220), 0.5) if rain else c


PLACES = [place_quay, place_crate, place_street, place_board, place_strongbox, place_loft,
          place_gallery, place_signal, place_pier]


def ring(painter, cx, cy, colour=(255, 230, 90)):
    """A place with one spot ringed (what a guide screenshot points at)."""
    def paint(u, v):
        d = math.hypot(u - cx, (v - cy) * 0.75)
        if 0.06 < d < 0.075:
            return colour
        return painter(u, v)
    return paint


def concept(index):
    """Concept pictures: the nine places, then four studies (lamp, gull,
    lantern, amber shell) on a paper ground."""
    if index < len(PLACES):
        return PLACES[index]
    kind = index - len(PLACES)

    def study(u, v):
        paper = _mix((236, 226, 200), (210, 196, 166), _noise(int(u * 160), int(v * 120), 11) * 0.6)
        d = math.hypot(u - 0.5, (v - 0.5) * 0.75)
        if kind == 0 and d < 0.2:
            return _mix((255, 240, 170), AMBER, d / 0.2)
        if kind == 1 and abs(v - 0.5 - 0.15 * abs(u - 0.5)) < 0.02 and abs(u - 0.5) < 0.3:
            return (60, 60, 70)
        if kind == 2 and 0.42 < u < 0.58 and 0.3 < v < 0.7:
            return AMBER if 0.35 < v < 0.65 else (60, 50, 40)
        if kind == 3 and d < 0.18 and (math.atan2(v - 0.5, u - 0.5) * 5) % 1 < 0.7:
            return (220, 140, 40)
        return paper
    return study


def pixels(painter, width, height):
    return lambda x, y: painter((x + 0.5) / width, (y + 0.5) / height)


# --- the guide ---------------------------------------------------------------
# (chapter title, [(page text, place index, [(spot u, v), ...]), ...]); each
# spot becomes one screenshot of that place with the spot ringed.
def _p(text, place=None, *spots):
    return (text, place, list(spots))


CHAPTERS = [
    ("General tips", [
        _p("Click what you want to look at or take.\nA gear cursor means an item from your bag can be used here; a lens opens a close-up."),
        _p("Hint shows what to do next. It recharges slowly, faster in Casual play.\nIn puzzles, Skip solves the puzzle once charged."),
        _p("The map and the diary open from the panel once you have them.\nThe diary keeps the notes you find: read them for codes."),
    ]),
    ("Chapter 1: Amber Quay", [
        _p("Choose Play in the main menu and type your name.\nThe intro plays: click Skip to leave it."),
        _p("The difficulty window opens on the quay.\nCasual charges hints faster and shows sparkles; Expert hides them.", 0),
        _p("Look for the funnel at the end of the quay and click it.\nIt goes to your bag.", 0, (0.6, 0.82)),
        _p("A pop-up explains the bag. Read it and close it.", 0),
        _p("The street lies to the left. Click the portal arrow.", 0, (0.08, 0.6)),
        _p("A pop-up explains portals; close it.\nYou walk into Harbour Street.", 2),
    ]),
    ("Chapter 2: Harbour Street", [
        _p("Tobin, the harbour-master, speaks to you.\nClick to move on through his lines.", 2),
        _p("He tells you the lamp needs oil, a funnel and a new wick.", 2),
        _p("The map and the first diary page are now yours.", 2),
        _p("The net loft's door shows a lens cursor.\nClick it to enter the Net Loft.", 2, (0.36, 0.5)),
        _p("In the loft, find the items of the list in the panel.", 5),
    ]),
    ("Chapter 3: the Net Loft", [
        _p("The list shows seven lines: anchor, bell, boot, compass, hook, starfish and Chart (3).", 5),
        _p("The anchor hangs in the nets at the top left.", 5, (0.2, 0.3)),
        _p("The bell lies under the floats at the bottom.", 5, (0.2, 0.7)),
        _p("The boot stands in the far corner.", 5, (0.85, 0.8)),
        _p("The compass lies on the shelf, half under a rope.", 5, (0.5, 0.45)),
        _p("The hook hangs from a beam.", 5, (0.65, 0.2)),
        _p("The starfish is among the white floats.", 5, (0.35, 0.45)),
        _p("The chart is torn in three. The first piece is on the floor.", 5, (0.45, 0.85)),
        _p("The second piece is pinned to the wall.", 5, (0.9, 0.35)),
        _p("The third piece lies in the basket.", 5, (0.75, 0.65)),
        _p("Stuck? Hint points at one of the items left."),
        _p("When the list is empty the loft closes.", 2),
        _p("Back in the street a pop-up shows the wick.\nClick OK to take it.", 2),
        _p("You now carry the funnel and the wick.", 2),
        _p("Walk back to the quay through the portal on the right.", 2, (0.92, 0.6)),
    ]),
    ("Chapter 4: back on the quay", [
        _p("A gull sits on a post. Click it: it flies off.", 0, (0.4, 0.55)),
        _p("Under it lies a coin. Click the coin.", 0, (0.4, 0.6)),
        _p("A plank leans on the crate. Click it to carry it.", 0, (0.3, 0.72)),
        _p("Click the gap in the boardwalk: the plank covers it.", 0, (0.5, 0.83)),
        _p("With the plank laid and the gull gone, the crate opens.", 0),
        _p("Click the tackle crate for a close-up.", 0, (0.26, 0.65)),
        _p("Inside: the office key. Click it.", 1, (0.38, 0.52)),
        _p("And the oil can. Click it.", 1, (0.68, 0.52)),
        _p("The crate closes by itself."),
        _p("You carry the funnel, the wick, the office key and the oil can."),
        _p("Go back to the street.", 0, (0.08, 0.6)),
    ]),
    ("Chapter 5: the notice board", [
        _p("Drag the office key from the bag onto the harbour office door.", 2, (0.62, 0.6)),
        _p("The door swings open half a second later.", 2),
        _p("Click the notice board for a close-up.", 2, (0.12, 0.55)),
        _p("Click Greta's note: it goes to your diary.", 3, (0.32, 0.35)),
        _p("Click the tide table with the lens to read it.", 3, (0.66, 0.3)),
        _p("Close the board with the cross.", 3, (0.85, 0.12)),
        _p("Open the diary from the panel and read Greta's note."),
        _p("It gives the strongbox code: %s." % " ".join(str(d) for d in lock_answer("kKeypadCode"))),
        _p("Close the diary.", 2),
    ]),
    ("Chapter 6: the strongbox", [
        _p("The strongbox stands in the open office. Click it.", 2, (0.62, 0.7)),
        _p("Its keypad has the digits 1 to 9 and 0.", 4),
        _p("Press 3.", 4, (0.35, 0.36)),
        _p("Press 7.", 4, (0.35, 0.66)),
        _p("Press 1.", 4, (0.35, 0.36)),
        _p("Press 9.", 4, (0.65, 0.66)),
        _p("Press 4.", 4, (0.35, 0.5)),
        _p("Press 2. The box opens.", 4, (0.5, 0.36)),
        _p("Click the lighthouse key.", 4, (0.5, 0.5)),
        _p("Drag the lighthouse key onto the gate at the end of the street.", 2, (0.9, 0.7)),
        _p("The gate swings open: walk through the new portal.", 2, (0.9, 0.6)),
    ]),
    ("Chapter 7: the lamp", [
        _p("In the gallery, drag the funnel onto the filler.", 6, (0.5, 0.56)),
        _p("Drag the oil can onto the first reservoir.", 6, (0.35, 0.7)),
        _p("And onto the second: your hand is empty again.", 6, (0.65, 0.7)),
        _p("Drag the wick onto the burner.", 6, (0.5, 0.52)),
        _p("The lamp is ready; only its signal is missing.", 6),
    ]),
    ("Chapter 8: shell and spyglass", [
        _p("Click the amber shell on the rail: an encyclopedia entry and the first collectible.", 6, (0.2, 0.62)),
        _p("Close the entry.", 6),
        _p("Click the spyglass: it shows the fleet waiting outside.", 6, (0.82, 0.62)),
        _p("A new diary page tells of the signal.", 6),
    ]),
    ("Chapter 9: the signal board", [
        _p("Click the signal board: a board of green and yellow chips.", 7),
        _p("Buttons 0 to 4 go up the left column, 5 to 9 up the right one.\nPress 1, 3, 3, 5, 6, 0, 9, 8.", 7),
        _p("The chips form a checkerboard, the lamp flares up and the fleet sails home.", 6),
    ]),
    ("Bonus chapter: the Sunken Pier", [
        _p("After the end, choose Play and then the bonus chapter.", 8),
        _p("On the Sunken Pier, click the wrecked locker.", 8, (0.66, 0.68)),
        _p("Inside lies Greta's old lantern. Click it.", 8, (0.66, 0.7)),
    ]),
]

# The window's chapter buttons, in chapter order.
CHAPTER_BUTTONS = ["B_obshiePodskazki", "B_glava1", "B_glava2", "B_glava3", "B_glava4", "B_glava5",
                   "B_glava6", "B_glava7", "B_glava8", "B_glava9", "B_bonusniyLevel"]


def guide_pages():
    """[(key, text, [screenshot numbers], chapter)], and the screenshots
    [(number, painter)], numbered from 1 in page order."""
    pages, shots = [], []
    for chapter, (_, entries) in enumerate(CHAPTERS):
        for text, place, spots in entries:
            numbers = []
            for (u, v) in spots:
                shots.append((len(shots) + 1, ring(PLACES[place], u, v)))
                numbers.append(len(shots))
            if place is not None and not spots:
                shots.append((len(shots) + 1, PLACES[place]))
                numbers.append(len(shots))
            pages.append(("t_guide_%02d" % (len(pages) + 1), text, numbers, chapter))
    return pages, shots


def scr_attribute(numbers):
    """The screenshots as the form writes them: a range when they follow
    each other, else a list."""
    if not numbers:
        return ""
    if len(numbers) == 1:
        return ' Scr="%d"' % numbers[0]
    if numbers == list(range(numbers[0], numbers[-1] + 1)):
        return ' Scr="%d-%d"' % (numbers[0], numbers[-1])
    return ' Scr="%s"' % ",".join(str(n) for n in numbers)


# --- the window's layout -----------------------------------------------------
def model_xz(x, y):
    """Interface point (y down) to model x, z."""
    return x - 512, 384 - y


def concept_slots():
    """13 thumbnails in rows of 5, 5 and 3: (centre x, centre y) in the interface."""
    slots = []
    for i in range(13):
        row, col = divmod(i, 5)
        count = 5 if row < 2 else 3
        x = 512 + (col - (count - 1) / 2) * 168
        slots.append((x, 200 + row * 140))
    return slots


def wallpaper_slots():
    return [(512 + (i % 3 - 1) * 260, 195 + (i // 3) * 150) for i in range(9)]


THUMB_W, THUMB_H = 150, 112
WALL_W, WALL_H = 180, 120
BIG_W, BIG_H = 760, 570


def write_models(root, pages_count):
    b = Builder()
    t = Builder()

    def textured(name, texture):
        return b.material(name, texture=texture, render_setting="MT_TEXTURE_ALPHA_LOGO")

    for i, (x, y) in enumerate(concept_slots()):
        mat = textured("concept%d" % (i + 1), "Extras_concept_%02d.jpg" % (i + 1))
        mx, mz = model_xz(x, y)
        b.model("ST_concept%d" % (i + 1), [b.quad(-THUMB_W / 2, -THUMB_H / 2, THUMB_W / 2, THUMB_H / 2, material=mat)],
                translation=(mx, 20, mz))
        b.model("ST_concept%d_big" % (i + 1), [b.quad(-BIG_W / 2, -BIG_H / 2, BIG_W / 2, BIG_H / 2, material=mat)],
                translation=(0, 60, 10))
        t.model("ST_concept%d_T" % (i + 1), [t.quad(-THUMB_W / 2, -THUMB_H / 2, THUMB_W / 2, THUMB_H / 2)],
                translation=(mx, 0, mz))
    for i, (x, y) in enumerate(wallpaper_slots()):
        mat = textured("wallpaper%d" % (i + 1), "AMBR_wallpaper%d_1024x768.jpg" % (i + 1))
        mx, mz = model_xz(x, y)
        b.model("ST_wallpaper%d" % (i + 1), [b.quad(-WALL_W / 2, -WALL_H / 2, WALL_W / 2, WALL_H / 2, material=mat)],
                translation=(mx, 20, mz))
        b.model("ST_wallpaper%d_big" % (i + 1), [b.quad(-BIG_W / 2, -BIG_H / 2, BIG_W / 2, BIG_H / 2, material=mat)],
                translation=(0, 60, 10))
        t.model("ST_wallpaper%d_T" % (i + 1), [t.quad(-WALL_W / 2, -WALL_H / 2, WALL_W / 2, WALL_H / 2)],
                translation=(mx, 0, mz))
    frame = textured("screen", "Extras_screen_none.png")
    for i in range(3):
        mx, mz = model_xz(800, 190 + i * 165)
        b.model("Screen_small_%02d" % (i + 1), [b.quad(-96, -72, 96, 72, material=frame)], translation=(mx, 20, mz))
        t.model("Screen_small_%02d_T" % (i + 1), [t.quad(-96, -72, 96, 72)], translation=(mx, 0, mz))
    b.model("Screen_big", [b.quad(-BIG_W / 2, -BIG_H / 2, BIG_W / 2, BIG_H / 2, material=frame)],
            translation=(0, 60, 10))
    os.makedirs(os.path.join(root, "Data", "Models"), exist_ok=True)
    b.save_binary(os.path.join(root, "Data", "Models", "Extras_window.qrnm"))
    t.save_binary(os.path.join(root, "Data", "Models", "Extras_window.qrnt"))
    write_png(os.path.join(root, "Data", "Textures", "Extras_screen_none.png"), 4, 3,
              lambda x, y: (40, 40, 48, 255))


BUTTON = ('Color="0xFF36506E" ColorOver="0xFF4A6A90" ColorPressed="0xFF24364A" ColorDisable="0x8036506E" '
          'ColorTextDisable="0x80FFFFFF" SoundClick="I_Click"')
SMALL = 'Color="0xC0202A3A" ColorOver="0xFF4A6A90" ColorPressed="0xFF24364A" SoundClick="I_Click"'


def write_form(root, pages):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<!-- The extras: concept art, the strategy guide and wallpapers. Written by',
           '     tools/make_extras.py; the pictures are models of Extras_window.qrnm. -->',
           '<Form Name="ExtrasMenu" GroupText="k_extras" FileModel="Extras_window.qrnm">',
           '  <Rect Name="BFon" X="24" Y="16" Width="976" Height="736" Color="0xF0141C28"/>',
           '  <Rect Name="Concept_back" X="44" Y="96" Width="936" Height="540" Color="0xFF1E2A3C"/>',
           '  <Rect Name="Guide_back" X="44" Y="96" Width="936" Height="540" Color="0xFF2A2418"/>',
           '  <Rect Name="Wallpapers_back" X="44" Y="96" Width="936" Height="540" Color="0xFF1C2C2A"/>',
           '  <Rect Name="Podlojka_title" X="312" Y="28" Width="400" Height="52" Color="0xFF36506E"/>',
           '  <Label Name="Title" X="312" Y="28" Width="400" Height="52" Align="Center" ColorText="0xFFFFE6A0" FontScale="1.3"/>',
           '  <Button Name="B1" X="192" Y="660" Width="200" Height="52" NameText="t_concept" %s/>' % BUTTON,
           '  <Button Name="B2" X="412" Y="660" Width="200" Height="52" NameText="t_guide" %s/>' % BUTTON,
           '  <Button Name="B3" X="632" Y="660" Width="200" Height="52" NameText="t_wallpapers" %s/>' % BUTTON,
           '  <Button Name="BClose" X="940" Y="24" Width="48" Height="48" Text="X" Color="0xFF6B2F2F" '
           'ColorOver="0xFF8F3F3F" ColorPressed="0xFF4B1F1F" SoundClick="I_Click"/>',
           '  <Label Name="L_textZagolovok" X="44" Y="100" Width="936" Height="30" Align="Center" '
           'NameText="t_wallpaper_hint" ColorText="0xFFD2D26E"/>']
    for i, (x, y) in enumerate(wallpaper_slots()):
        top = y + WALL_H / 2 + 4
        out.append('  <Button Name="L_wallpaper%d_1024x768" X="%d" Y="%d" Width="88" Height="22" Text="1024x768" '
                   'FontScale="0.7" %s/>' % (i + 1, x - 90, top, SMALL))
        out.append('  <Button Name="L_wallpaper%d_1280x800" X="%d" Y="%d" Width="88" Height="22" Text="1280x800" '
                   'FontScale="0.7" %s/>' % (i + 1, x + 2, top, SMALL))
    # The contents: the chapters in two columns.
    for i, (title, _) in enumerate(CHAPTERS):
        col, row = divmod(i, 6)
        out.append('  <Button Name="%s" X="%d" Y="%d" Width="400" Height="56" Text=%s %s/>'
                   % (CHAPTER_BUTTONS[i], 80 + col * 460, 130 + row * 82, quoteattr(title), BUTTON))
    out += ['  <Rect Name="BFonPage" X="64" Y="110" Width="620" Height="470" Color="0xFFEDE3C8"/>',
            '  <Label Name="LGuideText" X="84" Y="124" Width="580" Height="440" Wrap="1" VAlign="Top" '
            'ColorText="0xFF302010" Shadow="0" LineSpacing="6"/>',
            '  <Label Name="LNomer" X="584" Y="540" Width="80" Height="32" Align="Right" ColorText="0xFF705030" Shadow="0"/>',
            # 63 lower than shown from the menu, where the section buttons take the bottom row.
            '  <Button Name="BLeft" X="84" Y="653" Width="120" Height="44" Text="&lt;" %s/>' % BUTTON,
            '  <Button Name="BHome" X="314" Y="653" Width="120" Height="44" NameText="t_contents" %s/>' % BUTTON,
            '  <Button Name="BRight" X="544" Y="653" Width="120" Height="44" Text="&gt;" %s/>' % BUTTON,
            '  <Rect Name="Window_dark" X="0" Y="0" Width="1024" Height="768" Color="0xFF000000"/>',
            '  <Button Name="BCloseSmall" X="860" Y="72" Width="48" Height="48" Text="X" Color="0xFF6B2F2F" '
            'ColorOver="0xFF8F3F3F" ColorPressed="0xFF4B1F1F" SoundClick="I_Click"/>']
    for key, _, numbers, _ in pages:
        out.append('  <Page Text="%s"%s/>' % (key, scr_attribute(numbers)))
    out.append('</Form>')
    path = os.path.join(root, "Data", "Interface", "ExtrasMenu.xml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_texts(root, pages):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<!-- Texts of the extras window and its guide. Written by tools/make_extras.py. -->',
           '<Texts>',
           '  <Group Name="k_extras">',
           '    <Text Key="t_concept">Concept art</Text>',
           '    <Text Key="t_guide">Strategy guide</Text>',
           '    <Text Key="t_wallpapers">Wallpapers</Text>',
           '    <Text Key="t_contents">Contents</Text>',
           '    <Text Key="t_wallpaper_hint">Pick a size under a picture to make it your desktop wallpaper.</Text>',
           '    <Text Key="t_wallpaper_set">The wallpaper is on your desktop. A copy is in %s</Text>',
           '    <Text Key="t_wallpaper_on_leaving">The wallpaper is saved in %s and goes on your desktop when you leave the game.</Text>',
           '    <Text Key="t_wallpaper_saved">Your desktop could not be changed from here. The wallpaper is saved in %s</Text>',
           '    <Text Key="t_wallpaper_failed">The wallpaper could not be saved.</Text>',
           '    <Text Key="t_main_extras">Extras</Text>',
           '    <Text Key="t_choose_title">Which story?</Text>',
           '    <Text Key="t_main_game">Amber Harbor</Text>',
           '    <Text Key="t_bonus_game">The Sunken Pier</Text>',
           '    <Text Key="t_bonus_open">Bonus chapter: find Greta\'s old lantern.</Text>',
           '    <Text Key="t_bonus_locked">Finish the main story to open the bonus chapter.</Text>',
           '    <Text Key="t_close">Close</Text>',
           '    <Text Key="t_warning_to_bonus">Starting the bonus chapter ends your game in Amber Harbor. Its progress is lost. Go on?</Text>',
           '    <Text Key="t_warning_to_main">Going back to Amber Harbor ends your bonus chapter and starts the story afresh. Go on?</Text>',
           '    <Text Key="t_yes">Yes</Text>',
           '    <Text Key="t_no">No</Text>',
           '    <Text Key="t_ok">OK</Text>',
           '    <Text Key="t_win">The lamp burns and the fleet is home. Well done!\nThe bonus chapter and the extras are open now.</Text>',
           '    <Text Key="t_bonus_disabled">Extras and the bonus chapter open when you finish the main story.</Text>',
           '    <Text Key="t_no_sound">No sound output works on this computer. The game goes on without sound.</Text>',
           '    <Text Key="t_save_failed">Your progress could not be saved in %s: %s. Play goes on, and your progress is saved again as soon as it can be.</Text>',
           '    <Text Key="t_save_disk_full">the disk is full</Text>',
           '    <Text Key="t_save_no_permission">the game may not write there</Text>',
           '    <Text Key="t_save_not_folder">it is not a folder</Text>',
           '    <Text Key="t_save_other">the system refused the write</Text>',
           '  </Group>',
           '  <Group Name="k_guide">',
           '    <Text Key="t_Marker">\u2022\u00a0</Text>']
    for key, text, _, _ in pages:
        out.append('    <Text Key="%s">%s</Text>' % (key, escape(text)))
    out += ['  </Group>', '</Texts>']
    path = os.path.join(root, "DataLoc", "Text", "extras.xml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                                      "Demo")
    pages, shots = guide_pages()
    assert len(pages) == 75, len(pages)
    starts = [0, 3, 9, 14, 29, 40, 49, 60, 65, 69, 72]
    assert [next(i for i, p in enumerate(pages) if p[3] == c) for c in range(11)] == starts
    for i in range(13):
        write_jpeg(os.path.join(root, "Data", "Textures", "Extras_concept_%02d.jpg" % (i + 1)), 400, 300,
                   pixels(concept(i), 400, 300), quality=60)
    for i, painter in enumerate(PLACES):
        for (w, h) in ((1024, 768), (1280, 800)):
            write_jpeg(os.path.join(root, "DataLoc", "Wallpapers", "AMBR_wallpaper%d_%dx%d.jpg" % (i + 1, w, h)),
                       w, h, pixels(painter, w, h), quality=55)
    for number, painter in shots:
        write_jpeg(os.path.join(root, "Data", "Guide", "scr%03d.jpg" % number), 192, 144,
                   pixels(painter, 192, 144), quality=55)
    write_models(root, len(pages))
    write_form(root, pages)
    write_texts(root, pages)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
