"""The travel map's charts, drawn at the size the map form shows them
(880 x 630 interface units, one pixel each): parchment land, the harbour
water, ink coasts and paths, little pictures of each place, their names, and
a legend of the map's lamps beside the form's two legend lines. Used by
tools/make_map_diary.py.
"""

import math

from paint import Canvas, grain, inside_polygon, mix, smooth_noise, solid
from ttf_text import SERIF_BOLD, Font, SANS

W, H = 880, 630
INK = (70, 44, 24)


def to_chart(x, z):
    """A marker's place (map model units) in chart pixels."""
    return x + 440, 330 - z


def _text(c, font, text, size, x, y, colour, centre=True, halo=(240, 224, 186)):
    mask, tw, th = font.render(text, size)
    ox = int(x - tw / 2) if centre else int(x)
    oy = int(y - th / 2)
    for layer, col in ((1, halo), (0, colour)):
        def paint(px, py, layer=layer, col=col):
            best = 0.0
            for dx in ((-2, -1, 0, 1, 2) if layer else (0,)):
                for dy in ((-2, -1, 0, 1, 2) if layer else (0,)):
                    tx, ty = px - ox + dx, py - oy + dy
                    if 0 <= tx < tw and 0 <= ty < th:
                        best = max(best, min(1.0, mask[ty][tx]))
            return col[:3] + (int(255 * best * (0.75 if layer else 1.0)),)
        c.rect(ox - 2, oy - 2, ox + tw + 2, oy + th + 2, paint)


def _parchment(c, light, dark, seed):
    def colour(x, y):
        t = 0.6 * smooth_noise(x, y, 40, seed) + 0.25 * smooth_noise(x, y, 9, seed + 1)
        edge = min(x, y, W - 1 - x, H - 1 - y)
        burn = max(0.0, 1 - edge / 40.0) ** 2
        r, g, b = mix(mix(light, dark, t), (120, 80, 40), burn * 0.8)
        return (r, g, b, 255)
    c.rect(0, 0, W, H, colour)


def _water(c, outline, deep, shallow, seed):
    def colour(x, y):
        t = smooth_noise(x, y, 30, seed)
        r, g, b = mix(shallow, deep, 0.3 + 0.5 * t)
        if (y + int(6 * math.sin(x / 23.0))) % 22 == 0:
            r, g, b = mix((r, g, b), (240, 240, 230), 0.35)
        return (r, g, b, 255)
    c.fill(lambda x, y: inside_polygon(outline, x, y), colour)
    for i in range(len(outline)):
        (x0, y0), (x1, y1) = outline[i], outline[(i + 1) % len(outline)]
        if 0 < x0 < W and 0 < x1 < W and 0 < y0 < H and 0 < y1 < H:
            c.segment(x0, y0, x1, y1, 3, solid(INK))


def _house(c, x, y, s=1.0, roof=(150, 60, 40)):
    c.rect(x - 9 * s, y - 8 * s, x + 9 * s, y + 8 * s, solid((214, 190, 150)))
    c.polygon([(x - 11 * s, y - 8 * s), (x, y - 18 * s), (x + 11 * s, y - 8 * s)], solid(roof))
    c.rect(x - 3 * s, y - 2 * s, x + 3 * s, y + 8 * s, solid(INK))


def _lighthouse(c, x, y):
    for k in range(5):
        c.rect(x - 7 + k * 0.6, y - 10 * k, x + 7 - k * 0.6, y - 10 * k + 10,
               solid((190, 50, 40) if k % 2 else (240, 236, 224)))
    c.rect(x - 6, y - 58, x + 6, y - 48, solid((255, 214, 110)))
    c.polygon([(x - 8, y - 58), (x, y - 68), (x + 8, y - 58)], solid(INK))


def _dotted(c, points):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        steps = int(length / 12)
        for k in range(steps):
            t = (k + 0.5) / steps
            c.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.4, 2.4, solid((150, 40, 30)))


def _legend(c, font):
    """The lamps' key beside the form's legend lines, on a lighter card."""
    for x0, x1 in ((40, 360), (376, 660)):
        c.rect(x0, 548, x1, 626, solid((246, 234, 204), 230))
        c.rect(x0, 548, x1, 550, solid(INK))
        c.rect(x0, 624, x1, 626, solid(INK))
        c.rect(x0, 548, x0 + 2, 626, solid(INK))
        c.rect(x1 - 2, 548, x1, 626, solid(INK))
    rows = [("work", "Something to do here"), ("here", "You are here"), ("lock", "Not reached yet")]
    for k, (kind, text) in enumerate(rows):
        cx, cy = 398, 563 + 24 * k
        if kind == "work":
            c.ellipse(cx, cy, 11, 11, lambda x, y: (255, 220, 80, max(0.0, 255 * (1 - math.hypot(x - cx, y - cy) / 11))))
            c.rect(cx + 9, cy - 10, cx + 13, cy + 2, solid((220, 30, 20)))
            c.rect(cx + 9, cy + 4, cx + 13, cy + 8, solid((220, 30, 20)))
        elif kind == "here":
            c.ellipse(cx, cy, 11, 11, lambda x, y: (120, 220, 255, max(0.0, 255 * (1 - math.hypot(x - cx, y - cy) / 11))))
            c.ellipse(cx - 3, cy - 3, 2.5, 4, solid((30, 60, 140)))
            c.ellipse(cx + 3, cy + 3, 2.5, 4, solid((30, 60, 140)))
        else:
            c.rect(cx - 6, cy - 2, cx + 6, cy + 8, solid((60, 60, 70)))
            c.arc(cx, cy - 2, 4.5, 180, 360, 2.5, solid((120, 120, 130)))
        _text(c, font, text, 16, cx + 22, cy, INK, centre=False, halo=(246, 234, 204))


def paint_chart(locations, names):
    """The main map: the quay on the harbour basin, the street above it, the
    loft off the street and the lighthouse on its point."""
    c = Canvas(W, H)
    _parchment(c, (232, 210, 164), (204, 176, 124), 90)
    sea = [(-10, 380), (120, 372), (240, 420), (300, 520), (430, 540), (560, 500), (640, 420), (720, 260),
           (820, 230), (900, 240), (900, 700), (-10, 700)]
    _water(c, sea, (60, 100, 140), (110, 150, 170), 91)
    # the lighthouse point out into the sea
    point = [(640, 420), (700, 300), (740, 190), (780, 150), (812, 170), (800, 230), (760, 300), (720, 420)]
    c.polygon(point, grain((226, 202, 156), (200, 172, 120), seed=92, scale=20.0))
    for i in range(len(point) - 1):
        c.segment(point[i][0], point[i][1], point[i + 1][0], point[i + 1][1], 3, solid(INK))
    font = Font(SERIF_BOLD)
    at = {name: to_chart(x, z) for name, (x, z), bonus, *_ in locations if not bonus}
    _dotted(c, [at["Back_1"], at["Back_3"], (620, 230), at["Back_4"]])
    _dotted(c, [at["Back_3"], at["Back_3_Hog"]])
    qx, qy = at["Back_1"]
    c.rect(qx - 90, qy + 24, qx + 70, qy + 34, grain((150, 110, 66), (110, 78, 44), seed=93))  # the quay's boards
    for k, hx in enumerate(range(-80, 120, 28)):
        _house(c, at["Back_3"][0] + hx, at["Back_3"][1] - 44 + 6 * (k % 2), 1.0)
    _house(c, at["Back_3_Hog"][0] + 40, at["Back_3_Hog"][1] - 10, 1.3, roof=(110, 80, 50))
    _lighthouse(c, at["Back_4"][0] + 42, at["Back_4"][1] + 10)
    for name, (px, py) in at.items():
        _text(c, font, names[name], 20, px, py + 38, INK)
    _text(c, font, "Amber Harbor", 30, 640, 52, INK)
    _legend(c, Font(SANS))
    return c


def paint_bonus_chart(locations, names):
    """The bonus map: the sunken pier in a grey sea."""
    c = Canvas(W, H)
    _parchment(c, (214, 210, 196), (176, 170, 156), 94)
    sea = [(-10, 230), (200, 250), (420, 300), (620, 250), (900, 270), (900, 700), (-10, 700)]
    _water(c, sea, (50, 70, 100), (100, 120, 140), 95)
    font = Font(SERIF_BOLD)
    for name, (x, z), bonus, *_ in locations:
        if not bonus:
            continue
        px, py = to_chart(x, z)
        for k in range(6):  # the pier's broken piles
            c.rect(px - 60 + 22 * k, py + 30, px - 54 + 22 * k, py + 70 - 8 * (k % 3), solid((80, 60, 40)))
        _text(c, font, names[name], 20, px, py - 40, INK)
    return c
