"""What the two globes share ("Data/Regions/Back_42_reg_1.xml" and
"Back_42_reg_2.xml"): a globe of six belts on a stand, each belt's eight
step pictures (its band turned by 45 degrees a step) with their select
overlays, and its scene. The globe is whole when every belt stands at its
first step: the gold meridian runs straight down.

The script (CGlobeBelts) draws every belt at its step at the anchor's turn
(one of belt 6's step pictures, after the stand); the other step pictures
and the overlays lie under the stand."""

import math
import os

from .common import *  # noqa: F401,F403

RADIUS = 180
BELTS = 6
STEPS = 8
BAND = 2 * RADIUS // BELTS  # 60


def belt_centre(n):
    return RADIUS - BAND * (n - 1) - BAND // 2


def _earth(lon, lat):
    land = (0.5 * math.sin(2 * lon + 1.3 * math.sin(3 * lat)) + 0.35 * math.sin(3 * lon + 2 * lat + 1)
            + 0.25 * math.cos(5 * lon - 3 * lat))
    if land > 0.25:
        return blend((70, 140, 60, 255), (150, 120, 70, 255), min(1.0, (land - 0.25) * 2))
    return blend((30, 70, 150, 255), (50, 110, 190, 255), 0.5 + 0.5 * math.sin(lat))


def _sky(lon, lat):
    cell = (int(math.degrees(lon) % 360) // 6, int(math.degrees(lat) + 90) // 6)
    colour = blend((14, 18, 48, 255), (30, 36, 80, 255), 0.5 + 0.5 * math.sin(lat * 2))
    if pixel_noise(cell[0], cell[1], 251) > 0.9:
        su = (math.degrees(lon) % 6) - 3
        sv = ((math.degrees(lat) + 90) % 6) - 3
        if su * su + sv * sv < 2.5:
            return (250, 240, 200, 255)
    if abs(math.sin(3 * lon + lat)) < 0.03:
        return (120, 130, 190, 255)  # the constellations' lines
    return colour


def globe_at(wx, wz, step, surface):
    """The globe's surface at scene point (wx, wz) turned `step` steps (45
    degrees each), shaded towards the rim; None off the globe."""
    row = math.sqrt(max(0.0, RADIUS ** 2 - wz ** 2))
    if abs(wx) >= row - 0.5:
        return None
    lon = math.asin(wx / row) + step * math.pi / 4
    lat = math.asin(wz / RADIUS)
    colour = (250, 210, 80, 255) if abs(math.sin(lon / 2)) < 0.035 else surface(lon, lat)  # the meridian
    return blend(colour, (0, 0, 0, 255), 0.55 * (1 - math.sqrt(1 - (wx / row) ** 2)))


def belt_picture(n, step, surface, lit):
    """Belt `n`'s band turned `step` steps; `lit` its select overlay."""
    zc = belt_centre(n)

    def pixel(x, y, w=128, h=32):
        colour = globe_at(-RADIUS + (x + 0.5) * 2 * RADIUS / w, zc + BAND / 2 - (y + 0.5) * BAND / h, step, surface)
        if colour is None:
            return CLEAR
        if y == 0 or y == h - 1:
            colour = blend(colour, (20, 16, 12, 255), 0.6)  # the belt's seam
        return blend(colour, (255, 250, 220, 255), 0.35) if lit else colour
    return pixel


def stand(surface):
    """The stand, with the globe whole painted in: what shows where the
    script does not draw the belts (before its start, once it is done)."""
    def pixel(x, y, w=256, h=192):
        wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
        d = math.hypot(wx, wz)
        if d < RADIUS - 1:
            return globe_at(wx, wz, 0, surface) or (10, 10, 12, 255)
        if d < RADIUS + 10:
            return blend(BRASS, BRASS_DARK, (d - RADIUS) / 10)  # the meridian ring
        if abs(wx) < 20 and wz < -RADIUS:
            return blend((110, 78, 48, 255), (70, 50, 30, 255), abs(wx) / 20)  # the foot
        return _wood(x, y, 252, dark=(46, 32, 22, 255), lit=(90, 64, 42, 255))
    return pixel


def write_globe(out, stem, code, anchor, surface, title, writer):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_%s_stand.png" % code), 256, 192, stand(surface))
    records, models, meshes = [], [], []
    for n in range(1, BELTS + 1):
        for step in range(STEPS):
            for kind, lit in (("Kryg", False), ("Select", True)):
                picture = "AMBR_%s_%s%d_%02d.png" % (code, kind.lower(), n, step + 1)
                write_png(os.path.join(textures, picture), 128, 32, belt_picture(n, step, surface, lit))
                name = "S_%s%d_%02d" % (kind, n, step + 1)
                model = (name, picture, RADIUS, BAND // 2, 0, 59, belt_centre(n), 0)
                if name == anchor:
                    anchor_model = model
                    continue
                records.append((name, "", "belt %d, step %d%s, drawn by the script" % (n, step + 1,
                                                                                       " lit" if lit else "")))
                models.append(model)
    for n in range(1, BELTS + 1):
        zc = belt_centre(n)
        half = math.sqrt(RADIUS ** 2 - (abs(zc) + BAND // 2) ** 2) if abs(zc) + BAND // 2 < RADIUS else 0
        half = max(half, 0.6 * math.sqrt(RADIUS ** 2 - zc ** 2))
        records.append(("", "T_Kryg_%02d" % n, "belt %d" % n))
        meshes.append(("T_Kryg_%02d" % n, round(half), BAND // 2 - 2, 0, zc, 0))
    records.append(("S_%sFon" % code, "TS_%sFon" % code, "the stand, over the belts' own records"))
    models.append(("S_%sFon" % code, "AMBR_%s_stand.png" % code, 300, 220, 0, 60, 0, 0))
    meshes.append(("TS_%sFon" % code, 300, 220, 0, 0, 0))
    records.append((anchor, "", "the anchor: every belt drawn here by the script"))
    models.append(anchor_model[:5] + (61,) + anchor_model[6:])
    write_puzzle_scene(out, "Regions", stem, title, writer, records, models, meshes)


def globe_episode(start, complete, note):
    return episode(complete=complete, clue="t_clue_globe",
                   actions='<Action Name="a_back_start">\n  <Run Type="ActionE" par1="%s" time="0.1"/>\n'
                           '</Action>' % start,
                   note=note)
