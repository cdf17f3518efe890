"""A small painter for the demo's generated pictures: shapes with smooth
(supersampled) edges laid one over another on an RGBA canvas, so that a
picture is written as a list of things drawn back to front.

    c = Canvas(128, 128)
    c.ellipse(64, 64, 40, 30, shaded((200, 160, 70), light=(-0.5, -0.7)))
    c.segment(20, 20, 100, 30, 6, solid((90, 60, 30)))
    write_png(path, c.width, c.height, c.pixel)

Colours are callables (x, y) -> (r, g, b, a) so that a shape can carry a
gradient, grain or light; `solid`, `grain` and `shaded` make the usual ones.
Everything is deterministic: noise comes from the pixel's position.
"""

import math

SUB = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))


def noise(x, y, seed=0):
    """A repeatable value in 0..1 for a point of the integer grid."""
    n = (int(x) * 374761393 + int(y) * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def smooth_noise(x, y, scale, seed=0):
    """Value noise over cells of `scale` pixels, blended between corners."""
    gx, gy = x / scale, y / scale
    ix, iy = math.floor(gx), math.floor(gy)
    fx, fy = gx - ix, gy - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = noise(ix, iy, seed), noise(ix + 1, iy, seed)
    c, d = noise(ix, iy + 1, seed), noise(ix + 1, iy + 1, seed)
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def solid(rgb, alpha=255):
    colour = (rgb[0], rgb[1], rgb[2], alpha)
    return lambda x, y: colour


def grain(light, dark, seed=0, scale=6.0, streak=(1.0, 0.15), alpha=255):
    """Wood or cloth: smooth noise stretched along `streak`."""
    sx, sy = streak

    def colour(x, y):
        t = 0.65 * smooth_noise(x * sx, y * sy, scale, seed) + 0.35 * noise(x, y, seed + 1)
        r, g, b = mix(light, dark, t)
        return (r, g, b, alpha)
    return colour


def shaded(rgb, centre, radius, light=(-0.45, -0.55), shine=0.35, alpha=255):
    """A round thing lit from `light` (a direction in picture units): brighter
    towards it, darker away, with a small highlight."""
    cx, cy = centre
    lx, ly = light

    def colour(x, y):
        dx, dy = (x - cx) / radius, (y - cy) / radius
        t = -(dx * lx + dy * ly)
        base = mix(rgb, (rgb[0] * 0.45, rgb[1] * 0.45, rgb[2] * 0.45), 0.5 - 0.5 * t)
        spot = max(0.0, 1.0 - math.hypot(dx - lx * 0.6, dy - ly * 0.6) * 3.0) * shine
        r, g, b = mix(base, (255, 250, 230), spot)
        return (r, g, b, alpha)
    return colour


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(map(float, fill)) for _ in range(width * height)]

    # --- compositing ----------------------------------------------------
    def _over(self, x, y, rgba, cover):
        a = rgba[3] / 255.0 * cover
        if a <= 0.0:
            return
        p = self.px[y * self.width + x]
        da = p[3] / 255.0
        out = a + da * (1.0 - a)
        for i in range(3):
            p[i] = (rgba[i] * a + p[i] * da * (1.0 - a)) / out if out > 0 else 0.0
        p[3] = out * 255.0

    def fill(self, inside, colour, box=None):
        """Paints where inside(x, y) holds (tested at four points a pixel)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for sx, sy in SUB if inside(x + sx, y + sy))
                if hits:
                    self._over(x, y, colour(x, y), hits / 4.0)

    # --- shapes ---------------------------------------------------------
    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, colour,
                  (cx - rx, cy - ry, cx + rx, cy + ry))

    def ring(self, cx, cy, r0, r1, colour):
        self.fill(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1, colour,
                  (cx - r1, cy - r1, cx + r1, cy + r1))

    def polygon(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.fill(lambda x, y: inside_polygon(points, x, y), colour, (min(xs), min(ys), max(xs), max(ys)))

    def segment(self, x0, y0, x1, y1, width, colour):
        """A stroke with round ends."""
        half = width / 2.0
        self.fill(lambda x, y: distance_to_segment(x, y, x0, y0, x1, y1) <= half, colour,
                  (min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half))

    def arc(self, cx, cy, r, a0, a1, width, colour):
        """A stroke along a circle from angle a0 to a1 (degrees, y down)."""
        half = width / 2.0
        lo, hi = math.radians(a0), math.radians(a1)

        def inside(x, y):
            if abs(math.hypot(x - cx, y - cy) - r) > half:
                return False
            a = math.atan2(y - cy, x - cx)
            while a < lo:
                a += 2 * math.pi
            return a <= hi
        self.fill(inside, colour, (cx - r - half, cy - r - half, cx + r + half, cy + r + half))

    def shadow(self, inside, box, strength=0.45, blur=3):
        """A soft dark patch under a shape: its coverage spread by `blur` pixels."""
        def colour_at(x, y):
            hits = 0
            for dy in range(-blur, blur + 1, max(1, blur)):
                for dx in range(-blur, blur + 1, max(1, blur)):
                    hits += inside(x + dx + 0.5, y + dy + 0.5)
            return (0, 0, 0, 255 * strength * hits / 9.0)
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0) - blur), min(self.height, int(y1) + blur + 1)):
            for x in range(max(0, int(x0) - blur), min(self.width, int(x1) + blur + 1)):
                self._over(x, y, colour_at(x, y), 1.0)

    # --- output ---------------------------------------------------------
    def pixel(self, x, y):
        p = self.px[y * self.width + x]
        return tuple(max(0, min(255, int(round(v)))) for v in p)

    def alpha(self, x, y):
        return self.px[y * self.width + x][3]


def inside_polygon(points, x, y):
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def distance_to_segment(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
    return math.hypot(x - x0 - t * dx, y - y0 - t * dy)
