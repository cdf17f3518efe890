#!/usr/bin/env python3
"""Writes the demo's particle effects, emitter states and particle textures.

    python3 tools/make_particles.py demo [DEMODIR]

writes (default Demo):
  - the effect files of "Data/Particles" (no extension): the main menu's
    button glows "AMBR_MM_play_button", "AMBR_MM_options_button",
    "AMBR_MM_exit_button", "AMBR_MM_change_button", "AMBR_MM_extras_button"
    and the extras rays "AMBR_MM_luchiExtras"; the hint flight "AMbr Hint";
    the diary flash "Bloknot" and "Bloknot2"; the play window's button
    "AMBR_PLAY_WINDOW_button"; the chimney smoke of Amber Quay
    "AMBR_B1_Dym" (placed by the scene's model of its anchor); the rain on
    the Sunken Pier "AMBR_B12_Dozhd" (streaks falling over the whole picture
    and rings where drops strike); the stone field's bubbles "Ambr_B46-1Pyzuri"
    and the nested weights' sparks "Back_23_MG10_02";
  - the emitter states "Data/Particles/Emiters.xml" ("pm_fv_part1" for the
    collection burst, "part_find_sel" for the selection sparkle);
  - the textures "Data/Textures/E_part_01.tga" (a soft spark),
    "Data/Textures/A_ZonaBlesk.tga" (a four-pointed glint),
    "Data/Textures/E_rain.tga" (a slanted rain streak),
    "Data/Textures/E_ring.tga" (a flat splash ring) and
    "Data/Textures/E_smoke.tga" (a soft puff of smoke).

Positions are in the 1024 x 768 interface space (x right, z up, origin in
the middle). See docs/formats.md, "Particle effects and emitter states".
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import write_tga  # noqa: E402


def spark(x, y, size=32):
    c = (size - 1) / 2.0
    d = math.hypot(x - c, y - c) / c
    a = max(0.0, 1.0 - d) ** 1.6
    return (255, 240, 200, int(255 * a))


def smoke_puff(x, y, size=64):
    """A soft, lumpy puff of smoke: white, its alpha falling off from a
    clouded middle (the emitter's colour tints it)."""
    c = (size - 1) / 2.0
    d = math.hypot(x - c, y - c) / c
    lump = 0.75 + 0.25 * math.sin(3 * math.atan2(y - c, x - c) + 1.3) * d
    a = max(0.0, 1.0 - d / lump) ** 1.3
    return (255, 255, 255, int(230 * a))


def glint(x, y, size=32):
    c = (size - 1) / 2.0
    dx, dy = abs(x - c) / c, abs(y - c) / c
    core = max(0.0, 1.0 - math.hypot(dx, dy) * 2.2)
    ray = max(0.0, 1.0 - dx * 9) * max(0.0, 1.0 - dy) + max(0.0, 1.0 - dy * 9) * max(0.0, 1.0 - dx)
    a = min(1.0, core + ray * 0.9)
    return (255, 255, 235, int(255 * a))


def rain_streak(x, y, size=32):
    # A thin streak leaning with the wind (the rain falls at 10 degrees).
    along = 13 + y * 6 / 31.0
    a = max(0.0, 1.0 - abs(x - along) / 1.3) * (0.35 + 0.65 * y / 31.0)
    return (210, 220, 235, int(255 * a))


def splash_ring(x, y, size=32):
    # A ring seen flat, as a drop's splash on water or boards.
    d = math.hypot((x - 15.5) / 15.0, (y - 15.5) / 6.0)
    a = max(0.0, 1.0 - abs(d - 0.8) * 6)
    return (200, 212, 230, int(255 * a))


def emitter(attrs, size=None, alpha=None, colour=None):
    """One Emiter element: attributes, and optional curves as [(t, v)]."""
    text = "  <Emiter " + " ".join('%s="%s"' % kv for kv in attrs) + ">\n"
    for name, keys, fmt in (("Size", size, "%g"), ("Alpha", alpha, "%g"), ("Colour", colour, "0x%06X")):
        if keys:
            text += "    <%s>" % name + "".join(('<Key T="%g" V="' + fmt + '"/>') % kv for kv in keys) \
                + "</%s>\n" % name
    return text + "  </Emiter>\n"


FADE = [(0, 0), (0.2, 1), (1, 0)]


def button_glow(x, z, width=180, height=26, colour=0xFFD27A):
    return emitter([("Texture", "E_part_01.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Rect"),
                    ("Width", width), ("Height", height), ("Rate", 40), ("LifeMin", 0.6), ("LifeMax", 1.2),
                    ("SpeedMin", 4), ("SpeedMax", 18), ("Direction", 0), ("Spread", 360), ("SizeVar", 0.4),
                    ("Capacity", 80)],
                   size=[(0, 10), (1, 4)], alpha=FADE, colour=[(0, colour), (1, 0xFFFFFF)])


def effect(x, z, emitters, repeat=0, y=0):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<Effect X="%g" Y="%g" Z="%g" Repeat="%d">\n'
            % (x, y, z, repeat)) + "".join(emitters) + "</Effect>\n"


def write_demo(root):
    particles = os.path.join(root, "Data", "Particles")
    textures = os.path.join(root, "Data", "Textures")
    os.makedirs(particles, exist_ok=True)
    os.makedirs(textures, exist_ok=True)
    write_tga(os.path.join(textures, "E_part_01.tga"), 32, 32, spark)
    write_tga(os.path.join(textures, "A_ZonaBlesk.tga"), 32, 32, glint)
    write_tga(os.path.join(textures, "E_rain.tga"), 32, 32, rain_streak)
    write_tga(os.path.join(textures, "E_ring.tga"), 32, 32, splash_ring)
    write_tga(os.path.join(textures, "E_smoke.tga"), 64, 64, smoke_puff)

    files = {
        # Under the main menu's buttons, a row along the bottom of the screen
        # (tools/make_main_menu.py lays the menu out).
        "AMBR_MM_play_button": effect(0, -314, [button_glow(0, -314, width=170)]),
        "AMBR_MM_options_button": effect(-190, -314, [button_glow(-190, -314, width=170)]),
        "AMBR_MM_change_button": effect(-380, -314, [button_glow(-380, -314, width=170)]),
        "AMBR_MM_extras_button": effect(190, -314, [button_glow(190, -314, width=170)]),
        "AMBR_MM_exit_button": effect(380, -314, [button_glow(380, -314, width=170, colour=0xFF9A7A)]),
        # Slow rays of light rising over the extras button.
        "AMBR_MM_luchiExtras": effect(190, -314, [emitter(
            [("Texture", "A_ZonaBlesk.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Rect"), ("Width", 170),
             ("Height", 10), ("Rate", 12), ("LifeMin", 1.5), ("LifeMax", 2.5), ("SpeedMin", 20),
             ("SpeedMax", 40), ("Spread", 30), ("SpinMin", -30), ("SpinMax", 30), ("Capacity", 60)],
            size=[(0, 6), (0.5, 22), (1, 10)], alpha=FADE)], repeat=1),
        # The hint's flight: a dense sparkle that leaves a trail as it moves.
        "AMbr Hint": effect(0, 0, [emitter(
            [("Texture", "E_part_01.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Circle"), ("Radius", 6),
             ("Rate", 90), ("LifeMin", 0.4), ("LifeMax", 0.9), ("SpeedMin", 5), ("SpeedMax", 25),
             ("Drag", 1.5), ("SizeVar", 0.5), ("Capacity", 120)],
            size=[(0, 16), (1, 3)], alpha=FADE, colour=[(0, 0xFFF4B0), (1, 0x80C8FF)])]),
        # The diary button's flash: a ring of glints and a soft glow.
        "Bloknot": effect(-440, -330, [emitter(
            [("Texture", "A_ZonaBlesk.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Circle"), ("Radius", 30),
             ("Rate", 20), ("LifeMin", 0.5), ("LifeMax", 1.0), ("SpinMin", -90), ("SpinMax", 90),
             ("Capacity", 40)], size=[(0, 4), (0.5, 18), (1, 4)], alpha=FADE)]),
        "Bloknot2": effect(-440, -330, [emitter(
            [("Texture", "E_part_01.tga"), ("Render", "MT_PARTICLE"), ("Rate", 6), ("Life", 1.2),
             ("Capacity", 10)], size=[(0, 40), (1, 80)], alpha=[(0, 0), (0.5, 0.6), (1, 0)])]),
        "AMBR_PLAY_WINDOW_button": effect(0, -60, [button_glow(0, -60, width=160, height=30)]),
        # Amber Quay's chimney smoke: grey puffs that rise, swell, drift with
        # the wind to the right and fade. Smoke hides what is behind it, so
        # it is blended over the sky (never added to it, which burns it to a
        # glowing blob). At the origin: the scene places it.
        "AMBR_B1_Dym": effect(0, 0, [emitter(
            [("Texture", "E_smoke.tga"), ("Render", "MT_PARTICLE_OVERLAY"), ("Shape", "Circle"), ("Radius", 5),
             ("Rate", 12), ("LifeMin", 2.5), ("LifeMax", 3.5), ("SpeedMin", 22), ("SpeedMax", 34),
             ("Direction", 0), ("Spread", 24), ("AccelX", 9), ("Drag", 0.25), ("SpinMin", -20),
             ("SpinMax", 20), ("SizeVar", 0.3), ("Capacity", 40)],
            size=[(0, 16), (1, 64)], alpha=[(0, 0), (0.15, 0.6), (1, 0)],
            colour=[(0, 0xA8A4A4), (1, 0xD4D4DA)])]),
        # Rain on the Sunken Pier: streaks born in a band above the picture
        # fall across all of it, leaning with the wind, unturned; drops
        # strike the water and the boards in small flat rings. At the
        # picture's centre: the scene places it.
        "AMBR_B12_Dozhd": effect(0, 0, [
            emitter([("Texture", "E_rain.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Rect"), ("Z", 430),
                     ("Width", 1200), ("Height", 60), ("Rate", 260), ("LifeMin", 0.95), ("LifeMax", 1.25),
                     ("SpeedMin", 760), ("SpeedMax", 900), ("Direction", 170), ("Spread", 0),
                     ("RandomAngle", 0), ("SizeVar", 0.3), ("Alpha", 0.55), ("Capacity", 400)],
                    size=[(0, 26)], alpha=[(0, 0), (0.08, 1), (0.85, 1), (1, 0)]),
            emitter([("Texture", "E_ring.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Rect"), ("Z", -150),
                     ("Width", 1000), ("Height", 460), ("Rate", 45), ("LifeMin", 0.3), ("LifeMax", 0.45),
                     ("RandomAngle", 0), ("Alpha", 0.6), ("Capacity", 40)],
                    size=[(0, 4), (1, 18)], alpha=[(0, 1), (1, 0)])]),
        # The stone field's bubbles: a few pale beads rising from a flung
        # stone and bursting. At the origin: the script moves it with the
        # stone.
        "Ambr_B46-1Pyzuri": effect(0, 0, [emitter(
            [("Texture", "E_ring.tga"), ("Render", "MT_PARTICLE"), ("Shape", "Circle"), ("Radius", 14),
             ("Rate", 30), ("LifeMin", 0.4), ("LifeMax", 0.8), ("SpeedMin", 10), ("SpeedMax", 30),
             ("Direction", 90), ("Spread", 60), ("SizeVar", 0.4), ("Capacity", 24)],
            size=[(0, 3), (1, 9)], alpha=[(0, 0), (0.2, 0.8), (1, 0)])]),
        # The sparks of a weight that meets the end of its rail (the nested
        # weights): one short shower. At the origin: the script places it.
        "Back_23_MG10_02": effect(0, 0, [emitter(
            [("Texture", "E_part_01.tga"), ("Render", "MT_PARTICLE"), ("Burst", 24), ("LifeMin", 0.2),
             ("LifeMax", 0.5), ("SpeedMin", 60), ("SpeedMax", 180), ("Drag", 2), ("SizeVar", 0.4), ("Capacity", 30)],
            size=[(0, 8), (1, 2)], alpha=[(0, 1), (1, 0)], colour=[(0, 0xFFF0C0), (1, 0xFF9040)])]),
    }
    for name, text in files.items():
        with open(os.path.join(particles, name), "w", encoding="utf-8") as f:
            f.write(text)

    states = ('<?xml version="1.0" encoding="UTF-8"?>\n'
              "<!-- Emitter states that particle systems start by name. -->\n<Emiters>\n")
    # The collection burst: a shower of sparks thrown out once.
    states += emitter([("Name", "pm_fv_part1"), ("Texture", "E_part_01.tga"), ("Render", "MT_PARTICLE_OVERLAY"),
                       ("Burst", 60), ("LifeMin", 0.5), ("LifeMax", 1.1), ("SpeedMin", 40), ("SpeedMax", 160),
                       ("Drag", 1.2), ("SizeVar", 0.5), ("Capacity", 120)],
                      size=[(0, 14), (1, 4)], alpha=[(0, 1), (1, 0)],
                      colour=[(0, 0xFFFFFF), (0.5, 0xFFD070), (1, 0xFF8030)])
    # The selection sparkle: glints that wink over the object's area.
    states += emitter([("Name", "part_find_sel"), ("Texture", "A_ZonaBlesk.tga"), ("Render", "MT_PARTICLE_GAME"),
                       ("Rate", 14), ("LifeMin", 0.4), ("LifeMax", 0.8), ("SpinMin", -120), ("SpinMax", 120),
                       ("SizeVar", 0.3), ("Capacity", 40)],
                      size=[(0, 2), (0.4, 22), (1, 2)], alpha=[(0, 0), (0.3, 1), (1, 0)])
    states += "</Emiters>\n"
    with open(os.path.join(particles, "Emiters.xml"), "w", encoding="utf-8") as f:
        f.write(states)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "demo":
        write_demo(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
