"""The planets ("Data/Level/Back_33_MG11.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The planets ("Data/Level/Back_33_MG11.xml"), behind a loft door --------------
# Three planets on orbits about (-6, 67); dragging one carries another
# along. The script (CLevel_33_MG11) puts them on their start places; each
# belongs on the faint ring drawn on its orbit below the centre.
ORBIT_CENTRE = (-6, 67)
PLANETS = [  # object, hit mesh, selection, start (x, depth, z), target (x, z), colour
    ("S_Ypiter", "T_Ypiter", "S_SelYpiter", (144.70834, 1, 207.44212), (-5, -139), (214, 160, 96, 255)),
    ("S_Ambr", "T_Ambr", "S_SelAmbr", (-102.5411, 3, 168.40914), (-4, -73), (240, 180, 40, 255)),
    ("S_Venera", "T_Venera", "S_SelVenera", (-48.895287, 5, 0.62989753), (-4, -12), (230, 220, 200, 255)),
]
PLANET_HALF = 20


def orbits_back(x, y, w=256, h=192):
    """Night sky with the three orbits and a faint ring at each target."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    colour = blend((10, 14, 30, 255), (24, 30, 56, 255), smooth_value(x, y, 16, 201))
    if pixel_noise(x, y, 211) > 0.985:
        colour = (220, 220, 240, 255)
    for _, _, _, _, (tx, tz), _ in PLANETS:
        radius = math.hypot(tx - ORBIT_CENTRE[0], tz - ORBIT_CENTRE[1])
        if abs(math.hypot(wx - ORBIT_CENTRE[0], wz - ORBIT_CENTRE[1]) - radius) < 2.5:
            colour = blend(colour, (120, 130, 170, 255), 0.7)
        if abs(math.hypot(wx - tx, wz - tz) - PLANET_HALF) < 3:
            colour = blend(colour, (200, 210, 255, 255), 0.6)
    return colour


def planet_picture(colour, selection):
    """A round planet of `colour`, or its selection (a bright ring)."""
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if selection:
            return (255, 250, 200, 230) if 27 < d < 31 else CLEAR
        if d > 26:
            return CLEAR
        return blend(colour, (20, 20, 30, 255), max(0.0, (x + y - 40) / 100) + 0.15 * smooth_value(x, y, 6, 221))
    return pixel


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B33MG11_back.png"), 256, 192, orbits_back)
    write_png(os.path.join(textures, "AMBR_B33MG11_sel.png"), 64, 64, planet_picture(None, True))
    records = [("S_Back", "TS_Back", "the sky, its orbits and the target rings")]
    models = [("S_Back", "AMBR_B33MG11_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for n, (name, mesh, sel, (x, depth, z), _, colour) in enumerate(PLANETS):
        picture = "AMBR_B33MG11_planet_%d.png" % (n + 1)
        write_png(os.path.join(textures, picture), 64, 64, planet_picture(colour, False))
        records.append((name, mesh, "planet %d, placed by the script" % (n + 1)))
        models.append((name, picture, PLANET_HALF + 4, PLANET_HALF + 4, x, depth, z, 0))
        meshes.append((mesh, PLANET_HALF, PLANET_HALF, x, z, 0))
        records.append((sel, "", "its selection"))
        models.append((sel, "AMBR_B33MG11_sel.png", PLANET_HALF + 4, PLANET_HALF + 4, x, depth + 1, z, 0))
    info = way_back(place, 8, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_33_MG11", "the planets, behind a door in the loft",
                       "tools/puzzles/planets.py", records, models, meshes, info)


# The selections show only while their planet is under the pointer, which
# the script first looks at in its first frame: a visit starts with none
# shown (the last visit may have left one shown).
EPISODE = episode(text="t_planets", complete="Back33_MG11_is_end",
                  back_start="\n".join(shown_lines([sel for _, _, sel, _, _, _ in PLANETS], 0)),
                  note="done when every planet is on its target")
