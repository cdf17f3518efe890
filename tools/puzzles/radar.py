"""The radar wave tuner ("Data/Level/Back_10_MG9.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The radar ("Data/Level/Back_10_MG9.xml"), behind a cellar door ---------------
# A green radar screen over three slider tracks. The script (CLevel_10_MG9)
# draws the wave with "A_PolosaGreen" about the base line z 240 and each
# runner's lamps (their records lie under the backdrop); the runners start
# at their centres and the wave goes flat with each runner 40 right of its
# centre. It starts only once the radar chip, found on the cellar's floor,
# is put in its socket (push task "B9Chip"); until then it pings.
RUNNERS = [("Green", (-189, -134), (90, 230, 110, 255)), ("Blue", (5, -153), (100, 160, 250, 255)),
           ("Viol", (199, -134), (190, 110, 240, 255))]
RUNNER_HALF = 15
TRAVEL = 80
SCREEN = (-410, 225, 100, 372)   # x from, x to, z from, z to
BASE_LINE = 240
SOCKET = (340, -60)
CHIP_FLOOR = (-300, -250)        # where the chip lies in the cellar


def radar_back(x, y, w=256, h=192):
    """The radar's cabinet: its green screen with a grid and the base line,
    the three slider tracks with a mark at each centre, the chip's socket."""
    wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
    x0, x1, z0, z1 = SCREEN
    if x0 < wx < x1 and z0 < wz < z1:
        colour = blend((6, 30, 12, 255), (12, 52, 22, 255), smooth_value(x, y, 12, 601))
        if abs(wz - BASE_LINE) < 2:
            return blend(colour, (60, 160, 80, 255), 0.5)
        if (wx - x0) % 40 < 3 or (wz - z0) % 40 < 3:
            return blend(colour, (40, 110, 60, 255), 0.4)
        return colour
    colour = blend((44, 46, 50, 255), (70, 74, 80, 255), 0.3 + 0.5 * smooth_value(x, y, 16, 607))
    if abs(wx - x0 - (x1 - x0) / 2) < (x1 - x0) / 2 + 10 and z0 - 10 < wz < z1 + 10:
        return BRASS_DARK  # the screen's rim
    for _, (cx, cz), tint in RUNNERS:
        if abs(wz - cz) < 4 and abs(wx - cx) < TRAVEL + RUNNER_HALF:
            return (20, 20, 22, 255)
        if abs(wx - cx) < 2 and abs(wz - cz) < 14:
            return blend(tint, (255, 255, 255, 255), 0.3)
    sx, sz = SOCKET
    if abs(wx - sx) < 30 and abs(wz - sz) < 22:
        return (18, 18, 20, 255) if abs(wx - sx) < 24 and abs(wz - sz) < 16 else BRASS
    return colour


def runner_picture(tint):
    def pixel(x, y, w=32, h=32):
        if abs(x + 0.5 - 16) > 13 or abs(y + 0.5 - 16) > 15:
            return CLEAR
        return blend(tint, (30, 30, 30, 255), 0.5 if abs(x + 0.5 - 16) > 10 else 0.1 * abs(y - 16) / 16)
    return pixel


def lamp_picture(tint):
    def pixel(x, y, w=16, h=16):
        d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
        return CLEAR if d > 7 else blend((255, 255, 255, 255), tint, d / 7)
    return pixel


def strip_picture(x, y, w=8, h=8):
    return (120, 255, 140, 255)


def chip_picture(x, y, w=64, h=64):
    """The radar chip: a green board with gold pins."""
    if abs(x - 32) > 26 or abs(y - 32) > 18:
        return (230, 190, 80, 255) if abs(y - 32) <= 22 and abs(x - 32) <= 26 and x % 6 < 3 else CLEAR
    if abs(x - 32) < 10 and abs(y - 32) < 8:
        return (20, 20, 24, 255)
    return blend((30, 110, 50, 255), (20, 70, 30, 255), smooth_value(x, y, 6, 613))


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B10MG9_back.png"), 256, 192, radar_back)
    write_png(os.path.join(textures, "AMBR_B10MG9_strip.png"), 8, 8, strip_picture)
    write_png(os.path.join(textures, "AMBR_B10MG9_chip.png"), 64, 64, chip_picture)
    b = Builder()
    b.model("P_RadarChip", [b.quad(-32, -32, 32, 32, material=textured_material(b, "AMBR_B10MG9_chip.png"))])
    b.save_binary(os.path.join(out, "Data", "Models", "AMBR_P_radarchip.qrnm"))
    records, models, meshes = [], [], []
    for colour, (cx, cz), tint in RUNNERS:
        write_png(os.path.join(textures, "AMBR_B10MG9_runner_%s.png" % colour), 32, 32, runner_picture(tint))
        write_png(os.path.join(textures, "AMBR_B10MG9_lamp_%s.png" % colour), 16, 16, lamp_picture(tint))
        for side, sign in (("Right", 1), ("Left", -1)):
            for n in range(1, 7):
                name = "A_Beg%s%s_%02d" % (colour, side, n)
                records.append((name, "", "a lamp of the %s runner, drawn by the script" % colour.lower()))
                models.append((name, "AMBR_B10MG9_lamp_%s.png" % colour, 6, 6, cx + sign * (6 + 13 * n), 1,
                               cz + 30, 0))
    records.append(("S_Back", "TS_Back", "the radar's cabinet, over the lamps"))
    models.append(("S_Back", "AMBR_B10MG9_back.png", 512, 384, 0, 0, 0, 0))
    meshes.append(("TS_Back", 512, 384, 0, 0, 0))
    # The strip: a segment along its own z, 1.8 long; the script stretches it
    # along the wave.
    records.append(("A_PolosaGreen", "", "the wave's strip, drawn by the script"))
    models.append(("A_PolosaGreen", "AMBR_B10MG9_strip.png", 4, 0.9, SCREEN[0] + 10, 2, BASE_LINE, 0))
    for colour, (cx, cz), _ in RUNNERS:
        records.append(("A_Begynok" + colour, "TM_B10MG9Begynok" + colour, "the %s runner" % colour.lower()))
        models.append(("A_Begynok" + colour, "AMBR_B10MG9_runner_%s.png" % colour, RUNNER_HALF, RUNNER_HALF + 2,
                       cx, 3, cz, 0))
        meshes.append(("TM_B10MG9Begynok" + colour, RUNNER_HALF, RUNNER_HALF + 2, cx, cz, 0))
    socket = len(records)
    records.append(("S_B10MG9Chip", "TP_B10MG9Chip", "the radar chip in its socket, shown once put in"))
    models.append(("S_B10MG9Chip", "AMBR_B10MG9_chip.png", 26, 26, SOCKET[0], 3, SOCKET[1], 0))
    meshes.append(("TP_B10MG9Chip", 30, 24, SOCKET[0], SOCKET[1], 0))
    info = way_back(place, 4, records, models, meshes)
    info += '\n    <push><Object Name="B9Chip" ind="%d"/></push>' % socket
    write_puzzle_scene(out, "Level", place.scene, "the radar wave tuner, behind a door in the cellar",
                       "tools/puzzles/radar.py", records, models, meshes, info)


ROOM_OBJECTS = [room_object("B9Chip", "AMBR_B10MG9_chip.png", (16, 16), CHIP_FLOOR, "find")]

# The chip found in the cellar goes to the inventory; put in the radar's
# socket it starts the radar, on that visit and every later one. The branch
# answers -1, so that the script still hears "a_back_start" after it and
# rebuilds its runners (a branch taken otherwise ends the run there).
_STARTED = '<if Ret="-1"><Delete Type="Sadanie_simple" par1="push" par2="B9Chip"/>\n  <Actions>\n' \
           '    <Visible Type="GamePanel" par1="minigame" par2="t_radar"/>\n' \
           '    <Run Type="ActionE" par1="a_startMG9" time="0.1"/>\n  </Actions>\n</if>'
EPISODE = episode(
    complete="a_endMG9",
    back_beg='<Open Type="Sadanie_simple" par1="push" par2="B9Chip"/>',
    back_start=_STARTED,
    actions='<Action Name="del_push_B9Chip">\n'
            '  <Delete Type="Predmet" par1="B9Chip"/>\n'
            '  <Visible Type="GamePanel" par1="minigame" par2="t_radar"/>\n'
            '  <Run Type="ActionE" par1="a_startMG9" time="0.1"/>\n'
            '</Action>\n'
            '<Action Name="a_startMG9"/>\n'
            '<Action Name="a_run_radarMG9">\n'
            '  <if><NoDelete Type="Sadanie_simple" par1="push" par2="B9Chip"/>\n'
            '    <Actions><Run Type="Sound" par1="10_Radar_ping"/></Actions></if>\n'
            '</Action>',
    room_beg='<Open Type="Sadanie_simple" par1="find" par2="B9Chip"/>',
    room_actions='<Action Name="del_find_B9Chip">\n  <Add Type="Predmet" par1="B9Chip"/>\n</Action>',
    note="done when each runner stands 40 right of its centre, once the radar chip from the cellar floor is in")
