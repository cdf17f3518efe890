"""The game panel's pictures, painted as the harbour is: carved dark wood,
brass rims and studs, and the hint's lamp and the skip's arrows in brass.
tools/make_models.py demo writes them with the panel's models; each picture
is drawn at twice the interface size it covers, so that it stays sharp on a
large screen.
"""

import math

from paint import Canvas, grain, mix, shaded, solid

WOOD = ((110, 74, 42), (66, 42, 22))
WOOD_OVER = ((138, 96, 56), (86, 58, 32))
WOOD_PRESSED = ((80, 52, 28), (48, 30, 16))
BRASS = (206, 166, 78)
BRASS_DARK = (120, 90, 38)
SCALE = 2


def plaque(w, h, look="normal", seed=70, studs=True):
    """A wooden plaque w x h (interface units) in a brass rim."""
    w, h = w * SCALE, h * SCALE
    c = Canvas(w, h)
    wood = {"normal": WOOD, "over": WOOD_OVER, "pressed": WOOD_PRESSED}[look]
    rim = {"normal": BRASS, "over": (240, 204, 110), "pressed": BRASS_DARK}[look]
    c.rect(0, 0, w, h, solid(rim))
    c.rect(2, 2, w - 2, h - 2, solid(BRASS_DARK))
    c.rect(4, 4, w - 4, h - 4, grain(wood[0], wood[1], seed=seed, scale=7.0, streak=(0.3, 1.0)))
    inner = (24, 16, 8) if look != "pressed" else (255, 220, 160)
    outer = (255, 230, 170) if look != "pressed" else (20, 12, 6)
    # the carving: a sunk panel inside a raised frame
    _bevel_box(c, 4, 4, w - 4, h - 4, outer, inner, 4)
    _bevel_box(c, 12, 12, w - 12, h - 12, inner, outer, 3)
    if studs and w >= 40 and h >= 40:
        for x, y in ((9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)):
            c.ellipse(x, y, 3.5, 3.5, shaded(rim, (x, y), 3.5))
    return c


def _bevel_box(c, x0, y0, x1, y1, light, dark, width):
    """A carved edge: light along the top and left, dark along the bottom and right."""
    c.polygon([(x0, y0), (x1, y0), (x1 - width, y0 + width), (x0 + width, y0 + width), (x0 + width, y1 - width),
               (x0, y1)], solid(light, 90))
    c.polygon([(x1, y1), (x0, y1), (x0 + width, y1 - width), (x1 - width, y1 - width), (x1 - width, y0 + width),
               (x1, y0)], solid(dark, 120))


def hint_face(lit):
    """The hint button: a plaque with a brass-rimmed lamp glass, amber and
    glowing when lit, dark when not."""
    c = plaque(64, 64, "normal" if lit else "pressed", seed=71)
    cx, cy = 64, 50
    if lit:
        c.ellipse(cx, cy, 40, 40, lambda x, y: (255, 200, 90, max(0.0, 140 * (1 - math.hypot(x - cx, y - cy) / 40))))
    c.ring(cx, cy, 19, 25, shaded(BRASS, (cx, cy), 25))
    glass = (255, 196, 80) if lit else (60, 44, 30)
    c.ellipse(cx, cy, 19, 19, shaded(glass, (cx, cy), 19, shine=0.6 if lit else 0.15))
    c.polygon([(cx, cy - 11), (cx + 6, cy + 3), (cx, cy + 10), (cx - 6, cy + 3)],
              solid((255, 250, 220) if lit else (90, 70, 50)))
    return c


def skip_face(lit):
    """The skip button: a plaque with two brass arrows."""
    c = plaque(64, 64, "normal" if lit else "pressed", seed=72)
    colour = shaded(BRASS if lit else BRASS_DARK, (64, 50), 40, shine=0.5 if lit else 0.1)
    for dx in (-12, 10):
        c.polygon([(46 + dx, 30), (72 + dx, 50), (46 + dx, 70)], colour)
    return c


def cover():
    """The charge's cover: a dark glaze over the lit face."""
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, solid((10, 6, 2), 170))
    return c


def side_board(w, h, seed):
    """The panel's fixed sides: a thick board with brass corners."""
    w, h = w * SCALE, h * SCALE
    c = Canvas(w, h)
    c.rect(0, 0, w, h, grain((88, 58, 32), (52, 34, 18), seed=seed, scale=9.0, streak=(1.0, 0.2)))
    _bevel_box(c, 0, 0, w, h, (255, 220, 160), (10, 6, 2), 5)
    c.rect(0, 0, w, 4, solid(BRASS))
    for x in (10, w - 10):
        c.ellipse(x, 14, 4, 4, shaded(BRASS, (x, 14), 4))
    return c


def strip(w, h, seed=73, dark=False):
    """The inventory strip: planks with a carved sunken tray."""
    w, h = w * SCALE, h * SCALE
    c = Canvas(w, h)
    light, deep = ((72, 48, 28), (40, 26, 14)) if not dark else ((56, 38, 22), (30, 20, 10))
    c.rect(0, 0, w, h, grain(light, deep, seed=seed, scale=11.0, streak=(1.0, 0.15)))
    for y in range(0, h, 44):
        c.rect(0, y, w, y + 2, solid((24, 14, 6), 160))
    _bevel_box(c, 56, 20, w - 56, h - 10, (10, 6, 2), (255, 220, 160), 4)
    return c


def rail(w, h):
    """The brass rail along the strip's top edge."""
    w, h = w * SCALE, h * SCALE
    c = Canvas(w, h)
    c.rect(0, 0, w, h, lambda x, y: tuple(list(mix((250, 214, 120), BRASS_DARK, y / max(1, h - 1))) + [255]))
    return c


def padlock_cover(w, h):
    """Over the locked map button: the plaque in shadow with a brass padlock."""
    c = plaque(w, h, "pressed", seed=74)
    W, H = w * SCALE, h * SCALE
    c.rect(0, 0, W, H, solid((0, 0, 0), 90))
    cx, cy = W / 2, H / 2 + 6
    c.arc(cx, cy - 10, 11, 180, 360, 5, solid(BRASS_DARK))
    c.rect(cx - 16, cy - 10, cx + 16, cy + 16, shaded(BRASS, (cx, cy), 20))
    c.ellipse(cx, cy + 2, 3, 3, solid((40, 30, 20)))
    return c


def hint_glint(frame, frames=7):
    """One frame of the glint that runs over the hint button when its charge
    is full: a four-pointed star of light on the lamp's glass that flares
    up and dies away over the frames, in a soft warm halo. Drawn added to
    what lies under it, so that only the light shows."""
    c = Canvas(64 * SCALE, 64 * SCALE)
    cx, cy = 64, 50
    t = (frame + 0.5) / frames
    strength = math.sin(math.pi * t)
    reach = 20 + 40 * t                       # the rays grow as it flares
    turn = math.radians(12 * t)               # and turn a little

    def light(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        halo = max(0.0, 1.0 - d / (10 + 16 * strength)) ** 2
        a = math.atan2(dy, dx) - turn
        # thin rays along the star's four points, brightest at the centre
        ray = max(abs(math.cos(a)), abs(math.sin(a))) ** 16 * max(0.0, 1.0 - d / reach) ** 0.7
        core = max(0.0, 1.0 - d / 6.0)
        value = min(1.0, strength * (0.6 * halo + 1.2 * ray + core))
        return mix((255, 214, 130), (255, 252, 236), min(1.0, core + ray)) + (255 * value,)

    c.rect(cx - reach - 2, cy - reach - 2, cx + reach + 2, cy + reach + 2, light)
    return c
