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
"""

import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), 0..255; y = 0 is the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    body = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))
    _save(path, body)


def write_tga(path, width, height, pixel):
    """Run-length TGA (type 10), 32 bits, top-left origin."""
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, width, height, 32, 0x28))
    for y in range(height):
        row = [bytes((b, g, r, a)) for (r, g, b, a) in (pixel(x, y) for x in range(width))]
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            if run > 1:
                out.append(0x80 | (run - 1))
                out += row[x]
                x += run
                continue
            start = x
            while x < width and x - start < 128 and (x + 1 >= width or row[x + 1] != row[x]):
                x += 1
            out.append(x - start - 1)
            for p in row[start:x]:
                out += p
    _save(path, bytes(out))


def _save(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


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
        return _mix(SEA, (60, 140, 190, 255), band / 3)
    if d < r:
        return AMBER
    return _mix(NIGHT, (90, 60, 80, 255), y / (h * 0.62))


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
        return _mix((40, 30, 70, 255), (230, 150, 80, 255), y / horizon)
    return _mix((40, 80, 120, 255), (10, 25, 45, 255), (y - horizon) / (h - horizon))


def title(x, y, w=400, h=120):
    """The title plate: an amber rounded panel, transparent around it."""
    rx, ry = min(x, w - 1 - x), min(y, h - 1 - y)
    corner = 20
    if rx < corner and ry < corner and math.hypot(corner - rx, corner - ry) > corner:
        return (0, 0, 0, 0)
    if rx < 6 or ry < 6:
        return (120, 60, 10, 255)
    return _mix(AMBER, (250, 210, 120, 255), y / h)


def bar_under(x, y, w=256, h=32):
    """The bar's frame: dark inside, a light rim."""
    if x < 3 or y < 3 or x >= w - 3 or y >= h - 3:
        return (220, 200, 160, 255)
    return (20, 20, 30, 230)


def bar_fill(x, y, w=256, h=16):
    """The bar itself: amber, brighter in the middle."""
    return _mix((180, 90, 10, 255), (255, 220, 120, 255), 1.0 - abs(y - h / 2) / (h / 2))


def write_loading(root):
    logo = os.path.join(root, "DataLoc", "Logo")
    write_tga(os.path.join(logo, "Logo001.tga"), 480, 240, logo_sun)
    write_tga(os.path.join(logo, "Logo002.tga"), 480, 240, logo_ring)
    tex = os.path.join(root, "Data", "Textures")
    write_png(os.path.join(tex, "AMBR_startscreen_back.png"), 512, 384, back)
    write_png(os.path.join(tex, "AMBR_startscreen_title.png"), 400, 120, title)
    write_png(os.path.join(tex, "AMBR_loader_podlojka.png"), 256, 32, bar_under)
    write_png(os.path.join(tex, "AMBR_loader_shkala.png"), 256, 16, bar_fill)


# --- the mouse cursors -------------------------------------------------------
INK = (30, 20, 10, 255)
CLEAR = (0, 0, 0, 0)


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
    _save(os.path.join(folder, "Cursors.xml"), CURSORS_XML.encode("utf-8"))


def main(argv):
    sections = {"loading": write_loading, "cursors": write_cursors}
    if len(argv) >= 2 and argv[1] in sections:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        sections[argv[1]](argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
