"""The magnet ("Data/Regions/Back_9_reg_4.xml"), in a hall cabinet."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The magnet ("Data/Regions/Back_9_reg_4.xml"), in a hall cabinet ------------------
# A horseshoe magnet hangs over a tray whose narrow slot holds an iron key,
# too deep for fingers. The lever switches the magnet on: its glows
# "A_SvechenieMagnita" (at the poles) and "A_Svechenie" (round the coil)
# pulse while it hums (CRegion_9_4, between "a_magnit_start_b9" and
# "a_magnit_stop_b9"). A click on the key while the magnet is on draws it
# up onto the poles: done, and the magnet switches off.
MAGNET = (0, 120)          # the horseshoe's centre
KEY = (0, -150)            # the key in its slot
KEY_UP = (0, 40)           # the key held under the poles
LEVER = (220, -60)


def magnet_back(x, y, w=256, h=192):
    """The cabinet's inside: dark boards, the tray at the bottom with its
    slot, a bracket holding the magnet's rod."""
    wx, wz = -300 + x * 600 / w, 220 - y * 440 / h
    if x < 6 or x >= w - 6 or y < 6 or y >= h - 6:
        return BRASS_DARK
    colour = _wood(x, y, 201, dark=(52, 36, 26, 255), lit=(96, 68, 44, 255), plank=20)
    if wz < -110:
        colour = blend((90, 80, 70, 255), (120, 108, 94, 255), smooth_value(x, y, 6, 202))
        if abs(wx) < 60 and -180 < wz < -120:
            colour = (12, 10, 10, 255)  # the slot
    if abs(wx) < 4 and wz > 170:
        colour = (60, 60, 66, 255)  # the rod
    return colour


def horseshoe(x, y, w=128, h=128):
    """A red horseshoe magnet, open downwards, its poles bright steel."""
    dx, dy = x - 63.5, y - 56
    r = math.hypot(dx, dy)
    if y < 56 and 30 < r < 58:
        return blend((210, 40, 30, 255), (120, 20, 16, 255), (r - 30) / 28)
    if y >= 56 and 30 < abs(dx) < 58:
        return (200, 204, 210, 255) if y > 100 else blend((210, 40, 30, 255), (140, 24, 20, 255), y / 128)
    return CLEAR


def glow(radius_fraction, colour):
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x - 31.5, y - 31.5) / 32 / radius_fraction
        return colour[:3] + (int(colour[3] * max(0.0, 1.0 - d) ** 2),)
    return pixel


def iron_key(x, y, w=64, h=32):
    """An iron key lying on its side."""
    if inside_ellipse(x, y, 12, 16, 10, 10) and not inside_ellipse(x, y, 12, 16, 4, 4):
        return (150, 150, 156, 255)
    if 20 <= x < 58 and 13 <= y < 19 or 46 <= x < 50 and 19 <= y < 26 or 54 <= x < 58 and 19 <= y < 24:
        return (130, 130, 138, 255)
    return CLEAR


def lever(x, y, w=48, h=96):
    """The switch: a brass plate and a black lever."""
    if 4 <= x < 44 and 60 <= y < 92:
        return blend(BRASS, BRASS_DARK, abs(x - 24) / 24)
    if abs(x - 24 - (60 - y) * 0.25) < 4 and 8 <= y < 64:
        return (30, 30, 32, 255)
    if inside_ellipse(x, y, 24 + 13, 10, 7, 7):
        return (200, 40, 30, 255)
    return CLEAR


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    pictures = {"AMBR_R94_back.png": (256, 192, magnet_back), "AMBR_R94_magnet.png": (128, 128, horseshoe),
                "AMBR_R94_glow_poles.png": (64, 64, glow(1.0, (140, 200, 255, 230))),
                "AMBR_R94_glow_coil.png": (64, 64, glow(1.0, (255, 120, 90, 150))),
                "AMBR_R94_key.png": (64, 32, iron_key), "AMBR_R94_lever.png": (48, 96, lever)}
    for name, (w, h, pixel) in pictures.items():
        write_png(os.path.join(textures, name), w, h, pixel)
    mx, mz = MAGNET
    kx, kz = KEY
    ux, uz = KEY_UP
    lx, lz = LEVER
    records = [("S_R94Fon", "TS_R94Fon", "the cabinet's inside, catches misses"),
               ("A_Svechenie", "", "the coil's glow, pulsing while the magnet is on"),
               ("S_R94Magnit", "", "the magnet"),
               ("A_SvechenieMagnita", "", "the poles' glow, pulsing while the magnet is on"),
               ("O_R94Klyuch", "TM_R94Klyuch", "the key deep in its slot"),
               ("O_R94Klyuch_up", "", "the key held by the magnet"),
               ("O_R94Rubilnik", "TM_R94Rubilnik", "the lever: switches the magnet on")]
    models = [("S_R94Fon", "AMBR_R94_back.png", 300, 220, 0, 0, 0, 0),
              ("A_Svechenie", "AMBR_R94_glow_coil.png", 120, 120, mx, 1, mz + 10, 0),
              ("S_R94Magnit", "AMBR_R94_magnet.png", 80, 80, mx, 2, mz, 0),
              ("A_SvechenieMagnita", "AMBR_R94_glow_poles.png", 90, 50, mx, 3, mz - 60, 0),
              ("O_R94Klyuch", "AMBR_R94_key.png", 40, 20, kx, 2, kz, 0),
              ("O_R94Klyuch_up", "AMBR_R94_key.png", 40, 20, ux, 4, uz, 0),
              ("O_R94Rubilnik", "AMBR_R94_lever.png", 30, 60, lx, 2, lz, 0)]
    meshes = [("TS_R94Fon", 300, 220, 0, 0, 0), ("TM_R94Klyuch", 60, 34, kx, kz, 0),
              ("TM_R94Rubilnik", 32, 62, lx, lz, 0)]
    write_puzzle_scene(out, "Regions", place.scene, "the magnet, in a hall cabinet", "tools/puzzles/magnet.py",
                       records, models, meshes, '    <mouse><Object Name="R94Klyuch" ind="4"/>'
                       '<Object Name="R94Rubilnik" ind="6"/></mouse>')


EPISODE = episode(
    clue="t_clue_magnet",
    complete="a_magnet_done_b9r4",
    note="done when the magnet, switched on by its lever, has drawn the key up out of its slot",
    actions='''
    <Action Name="a_back_beg">
      <Visible Type="Obj" par1="A_Svechenie" par_i1="0"/>
      <Visible Type="Obj" par1="A_SvechenieMagnita" par_i1="0"/>
      <Visible Type="Obj" par1="O_R94Klyuch_up" par_i1="0"/>
      <Open Type="Sadanie_simple" par1="mouse" par2="R94Rubilnik"/>
      <Open Type="Sadanie_simple" par1="mouse" par2="R94Klyuch"/>
    </Action>
    <!-- the lever stays: its click answers 0, its task is never done -->
    <Action Name="mc_TM_R94Rubilnik" Ret="0">
      <if>
        <NoVisible Type="Obj" par1="A_SvechenieMagnita"/>
        <Actions><Run Type="ActionE" par1="a_magnit_start_b9"/></Actions>
      </if>
    </Action>
    <Action Name="a_magnit_start_b9">
      <Visible Type="Obj" par1="A_Svechenie" par_i1="1"/>
      <Visible Type="Obj" par1="A_SvechenieMagnita" par_i1="1"/>
      <Run Type="Sound" par1="09_Magnit_gudit"/>
    </Action>
    <!-- the key: taken up by the magnet when it is on (the click goes on and
         does the key's task), else out of reach (the click answers 0) -->
    <Action Name="mc_TM_R94Klyuch" Ret="0">
      <if Ret="1">
        <Visible Type="Obj" par1="A_SvechenieMagnita"/>
        <Actions>
          <Visible Type="Obj" par1="O_R94Klyuch_up" par_i1="1"/>
          <Run Type="Sound" par1="I_Click"/>
          <Run Type="ActionE" par1="a_magnit_stop_b9" time="1"/>
          <Run Type="ActionE" par1="a_magnet_done_b9r4" time="1.5"/>
        </Actions>
      </if>
      <Visible Type="TopText" par1="t_magnet_key_deep"/>
    </Action>
    <Action Name="a_magnit_stop_b9">
      <Visible Type="Obj" par1="A_Svechenie" par_i1="0"/>
      <Visible Type="Obj" par1="A_SvechenieMagnita" par_i1="0"/>
    </Action>
''')
