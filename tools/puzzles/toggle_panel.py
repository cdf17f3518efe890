"""The toggle panel ("Data/Regions/Back_26_reg_1.xml"), in a hall cabinet."""

import os

from .common import *  # noqa: F401,F403
from .lock_answers import lock_answer

# --- The toggle panel ("Data/Regions/Back_26_reg_1.xml") -----------------------------
# Six switches in a row on an iron plate, with a sketch pinned above them
# showing which stand up and which down (kTogglePattern of
# "Source/Scripts/Answers/LockAnswers.h"). The script (CRegion_26_1) draws the
# plate "S_Podlojka" and over it each switch in its look (default, select,
# down); the looks' own records lie under the plate.
PATTERN = lock_answer("kTogglePattern")  # 1 up, 0 down
SWITCHES = [(-250 + 100 * i, -60) for i in range(6)]
SWITCH_HALF = (32, 56)
SKETCH = (-120, 110, 160, 70)  # centre x, z, half width, half height of the paper


def switch_look(look):
    """A switch: "def" its lever up, "sel" up and lit, "down" pressed down."""
    def pixel(x, y, w=32, h=64):
        if x < 2 or x >= w - 2 or y < 2 or y >= h - 2:
            return (40, 40, 44, 255)
        plate = (230, 200, 120, 255) if look == "sel" else (150, 150, 156, 255)
        up = look != "down"
        lever = (6 <= x < 26) and ((8 <= y < 30) if up else (34 <= y < 56))
        if lever:
            return (230, 60, 40, 255) if up else (120, 30, 24, 255)
        return blend(plate, (90, 90, 96, 255), abs(y - 32) / 48)
    return pixel


def plate(x, y, w=256, h=192):
    wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return (40, 40, 44, 255)
    colour = blend((70, 74, 80, 255), (100, 104, 110, 255), smooth_value(x, y, 10, 231))
    if (x - 12) % 58 < 3 and (y - 12) % 84 < 3:
        colour = (150, 150, 150, 255)  # rivets
    cx, cz, hw, hh = SKETCH
    if abs(wx - cx) < hw and abs(wz - cz) < hh:
        colour = blend((236, 228, 204, 255), (214, 204, 176, 255), pixel_noise(x, y, 232))  # the sketch
        for i, up in enumerate(PATTERN):
            sx = cx - hw + 25 + i * (2 * hw - 50) / 5
            if abs(wx - sx) < 11 and abs(wz - cz) < 32:
                colour = (40, 36, 60, 255) if (abs(wx - sx) > 8 or abs(wz - cz) > 29) else colour
                if abs(wx - sx) < 6 and ((cz + 4 < wz < cz + 26) if up else (cz - 26 < wz < cz - 4)):
                    colour = (40, 36, 60, 255)
        if abs(wz - (cz + hh - 6)) < 2 and abs(wx - cx) < hw - 10:
            colour = (120, 40, 40, 255)
    return colour


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_R261_back.png"), 256, 192, plate)
    for look in ("def", "sel", "down"):
        write_png(os.path.join(textures, "AMBR_R261_%s.png" % look), 32, 64, switch_look(look))
    records, models, meshes = [], [], []
    hw, hh = SWITCH_HALF
    for n, (x, z) in enumerate(SWITCHES, 1):
        for look in ("Def", "Sel", "Down"):
            name = "B_Simvok%s%02d_%s" % (look, n, look.lower())
            mesh = "B_SimvokDef%02d_T" % n if look == "Def" else ""
            records.append((name, mesh, "switch %d, %s look, drawn by the script" % (n, look.lower())))
            models.append((name, "AMBR_R261_%s.png" % look.lower(), hw, hh, x, 59, z, 0))
            if mesh:
                meshes.append((mesh, hw, hh, x, z, 0))
    records.append(("S_Podlojka", "TS_Podlojka", "the plate and the sketch, over the switches' own records"))
    models.append(("S_Podlojka", "AMBR_R261_back.png", 300, 220, 0, 60, 0, 0))
    meshes.append(("TS_Podlojka", 300, 220, 0, 0, 0))
    write_puzzle_scene(out, "Regions", "Back_26_reg_1", "the toggle panel, in a hall cabinet",
                       "tools/puzzles/toggle_panel.py", records, models, meshes)


# Each opening arms the panel with its end enabled: every switch starts up.
EPISODE = episode(complete="a_final_effect_b26r1", clue="t_clue_toggles",
                  actions='<Action Name="a_back_start">\n'
                          '  <Run Type="ActionE" par1="a_start_simvoly_b26r1" time="0.1"/>\n'
                          '  <Run Type="ActionE" par1="a_enable_end_simvoly_b26r1" time="0.1"/>\n'
                          '</Action>',
                  note="done when the switches stand as the sketch shows")
