"""Words set in a TrueType font for the demo's generated pictures (the
title plate, names drawn into a picture): the font's outlines read from the
file, flattened and filled by scanlines with four rows and a quarter pixel
of coverage a pixel, so that the letters have smooth edges.

    font = Font("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf")
    mask, width, height = font.render("Amber Harbor", 48)   # mask[y][x] in 0..1

Only what the demo's words need: simple and composite glyphs, the cmap's
format 4, horizontal advances; no hinting, no kerning.
"""

import struct

SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", self.data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", self.data[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4:hhea + 8])
        self.metrics = struct.unpack(">H", self.data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack(">H", self.data[base + 2:base + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", self.data[base + 4 + 8 * i:base + 12 + 8 * i])
            table = base + offset
            if struct.unpack(">H", self.data[table:table + 2])[0] == 4 and platform in (0, 3):
                return (table,)
        raise ValueError("no format 4 cmap")

    def glyph_index(self, char):
        table = self.cmap[0]
        segs = struct.unpack(">H", self.data[table + 6:table + 8])[0] // 2
        ends = table + 14
        starts = ends + 2 * segs + 2
        deltas = starts + 2 * segs
        ranges = deltas + 2 * segs
        code = ord(char)
        for i in range(segs):
            end = struct.unpack(">H", self.data[ends + 2 * i:ends + 2 * i + 2])[0]
            if code > end:
                continue
            start = struct.unpack(">H", self.data[starts + 2 * i:starts + 2 * i + 2])[0]
            if code < start:
                return 0
            delta = struct.unpack(">h", self.data[deltas + 2 * i:deltas + 2 * i + 2])[0]
            offset = struct.unpack(">H", self.data[ranges + 2 * i:ranges + 2 * i + 2])[0]
            if offset == 0:
                return (code + delta) & 0xFFFF
            at = ranges + 2 * i + offset + 2 * (code - start)
            glyph = struct.unpack(">H", self.data[at:at + 2])[0]
            return (glyph + delta) & 0xFFFF if glyph else 0
        return 0

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        i = min(glyph, self.metrics - 1)
        return struct.unpack(">H", self.data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">II", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            a, b = (2 * v for v in struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4]))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, glyph):
        """The glyph's outline as closed polylines in font units (y up)."""
        start, length = self._glyph_range(glyph)
        if length == 0:
            return []
        d = self.data
        n = struct.unpack(">h", d[start:start + 2])[0]
        if n < 0:
            return self._composite(start + 10)
        ends = struct.unpack(">%dH" % n, d[start + 10:start + 10 + 2 * n])
        points = ends[-1] + 1 if n else 0
        at = start + 10 + 2 * n
        at += 2 + struct.unpack(">H", d[at:at + 2])[0]
        flags = []
        while len(flags) < points:
            flag = d[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += d[at]
                at += 1
            flags += [flag] * repeat
        coords = []
        for short, same in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short:
                    delta = d[at]
                    at += 1
                    value += delta if flag & same else -delta
                elif not flag & same:
                    value += struct.unpack(">h", d[at:at + 2])[0]
                    at += 2
                values.append(value)
            coords.append(values)
        out, first = [], 0
        for end in ends:
            pts = [(coords[0][i], coords[1][i], flags[i] & 1) for i in range(first, end + 1)]
            first = end + 1
            out.append(_flatten(pts))
        return out

    def _composite(self, at):
        d = self.data
        out = []
        while True:
            flags, glyph = struct.unpack(">HH", d[at:at + 4])
            at += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", d[at:at + 4])
                at += 4
            else:
                dx, dy = struct.unpack(">bb", d[at:at + 2])
                at += 2
            scale = [1.0, 0.0, 0.0, 1.0]
            if flags & 8:
                scale[0] = scale[3] = struct.unpack(">h", d[at:at + 2])[0] / 16384.0
                at += 2
            elif flags & 0x40:
                sx, sy = struct.unpack(">hh", d[at:at + 4])
                scale[0], scale[3] = sx / 16384.0, sy / 16384.0
                at += 4
            elif flags & 0x80:
                scale = [v / 16384.0 for v in struct.unpack(">hhhh", d[at:at + 8])]
                at += 8
            for contour in self.contours(glyph):
                out.append([(x * scale[0] + y * scale[2] + dx, x * scale[1] + y * scale[3] + dy) for x, y in contour])
            if not flags & 0x20:
                return out

    def render(self, text, size, tracking=0.0):
        """A coverage mask of `text` `size` pixels to the em: (rows, width, height)."""
        k = size / self.units
        glyphs, x = [], 0.0
        for char in text:
            glyph = self.glyph_index(char)
            glyphs.append((x, glyph))
            x += self.advance(glyph) * k + tracking
        width = int(x + 2) + 2
        height = int((self.ascent - self.descent) * k) + 4
        base = self.ascent * k + 2
        edges = []
        for gx, glyph in glyphs:
            for contour in self.contours(glyph):
                pts = [(gx + 1 + px * k, base - py * k) for px, py in contour]
                for i in range(len(pts)):
                    (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                    if y0 != y1:
                        edges.append((x0, y0, x1, y1))
        return _fill(edges, width, height), width, height


def _flatten(pts):
    """TrueType points (on-curve flag) to a polyline: quadratic pieces in 6 steps."""
    if not pts:
        return []
    if not pts[0][2]:
        # start on an on-curve point: the last one, or the middle of the first two
        if pts[-1][2]:
            pts = [pts[-1]] + pts[:-1]
        else:
            mid = ((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2, 1)
            pts = [mid] + pts
    out = [(pts[0][0], pts[0][1])]
    n = len(pts)
    i = 1
    current = pts[0]
    while i <= n:
        p = pts[i % n]
        if p[2]:
            out.append((p[0], p[1]))
            current = p
            i += 1
            continue
        q = pts[(i + 1) % n]
        end = q if q[2] else ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, 1)
        for s in range(1, 7):
            t = s / 6.0
            a, b, c = (1 - t) ** 2, 2 * (1 - t) * t, t * t
            out.append((a * current[0] + b * p[0] + c * end[0], a * current[1] + b * p[1] + c * end[1]))
        current = end
        i += 1 if not q[2] else 2
    return out


def _fill(edges, width, height):
    """Non-zero fill of the edges: coverage 0..1 a pixel."""
    rows = [[0.0] * width for _ in range(height)]
    for y in range(height):
        for sub in range(4):
            sy = y + (sub + 0.5) / 4
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    cx = x0 + (sy - y0) * (x1 - x0) / (y1 - y0)
                    crossings.append((cx, 1 if y1 > y0 else -1))
            crossings.sort()
            winding = 0
            row = rows[y]
            for i, (cx, direction) in enumerate(crossings):
                before = winding
                winding += direction
                if before == 0 and winding != 0:
                    start = cx
                elif before != 0 and winding == 0:
                    _span(row, start, cx, width)
    return rows


def _span(row, a, b, width):
    """Adds a quarter of [a, b) to the row's pixels, by the share each covers."""
    a, b = max(0.0, a), min(float(width), b)
    if b <= a:
        return
    first, last = int(a), int(b)
    if first == last:
        row[first] += (b - a) / 4
        return
    row[first] += (first + 1 - a) / 4
    for x in range(first + 1, min(last, width)):
        row[x] += 0.25
    if last < width:
        row[last] += (b - last) / 4


def outlined(text, size, colour, rim=(30, 18, 8), rim_width=3, path=SERIF_BOLD):
    """pixel(x, y), width, height: `text` in `colour` with a dark rim around
    the letters, so that it reads over any picture."""
    mask, tw, th = Font(path).render(text, size)
    pad = rim_width + 1
    w, h = tw + 2 * pad, th + 2 * pad

    def cover(x, y):
        x, y = x - pad, y - pad
        return min(1.0, mask[y][x]) if 0 <= x < tw and 0 <= y < th else 0.0

    offsets = [(dx, dy) for dx in range(-rim_width, rim_width + 1) for dy in range(-rim_width, rim_width + 1)
               if dx * dx + dy * dy <= rim_width * rim_width]

    def pixel(x, y):
        inside = cover(x, y)
        edge = max(cover(x + dx, y + dy) for dx, dy in offsets)
        a = max(inside, edge)
        if a <= 0.0:
            return (0, 0, 0, 0)
        t = inside / a
        return tuple(int(round(rim[i] + (colour[i] - rim[i]) * t)) for i in range(3)) + (int(255 * a),)
    return pixel, w, h
