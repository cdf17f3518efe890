"""The asteroid defence ("Data/Level/Back_18_MG_7.xml"), behind a cellar door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The asteroid defence ("Data/Level/Back_18_MG_7.xml"), behind a cellar door -----
# A night sky seen through a window pane; asteroids fly out of the depth
# toward the glass (CLevel_18_MG_7 draws them, their labels and the cracks
# after the sky "S_Back"). The gun stands low right of the way back, its
# pivot below the pane's edge so that its barrel rises into the picture; it
# turns toward the cursor, and its muzzle flash and glows with it. The kill
# count shows on two digits (flip books of ten frames the script picks) and
# a row of thirty marks along the bottom.
GUN = (250, -420)
GUN_HALF = (40, 250)       # the barrel, centred on its pivot
MARKS = [(-490 + 15 * i, -250) for i in range(30)]  # above the panel's top (z -274)
DIGITS = [(-478, -214), (-452, -214)]  # tens, ones
ASTEROID_HALF = 150        # at the glass; the script scales by depth
EFFECTS = {
    # name: (texture, attributes, size keys, alpha keys, colour keys)
    "Ambr_B18MG7_Vzruv": ("E_part_01.tga", 'Burst="28" EmitTime="0.05" LifeMin="0.4" LifeMax="0.7" SpeedMin="60" '
                          'SpeedMax="260" Drag="1.5" Capacity="40"',
                          [(0, 60), (1, 18)], [(0, 1), (1, 0)], [(0, "0xFFE08A"), (1, "0xC03010")]),
    "Ambr_B18MG7_Razbivaetsya": ("E_part_01.tga", 'Burst="36" EmitTime="0.05" LifeMin="0.5" LifeMax="0.9" '
                                 'SpeedMin="100" SpeedMax="420" Drag="2" Capacity="40"',
                                 [(0, 26), (1, 8)], [(0, 1), (1, 0)], [(0, "0xE8F4FF"), (1, "0x8AB4D8")]),
    "Ambr_B18MG7_RedHint": ("E_ring.tga", 'Rate="4" EmitTime="1.2" Life="0.5" Spread="0" Capacity="6"',
                            [(0, 30), (1, 150)], [(0, 1), (1, 0)], [(0, "0xFF3020")]),
    "Ambr_B18MG7_Vustrel": ("E_part_01.tga", 'Rate="60" Life="0.25" SpeedMax="10" Capacity="30"',
                            [(0, 34), (1, 6)], [(0, 1), (1, 0)], [(0, "0xFFF0B0"), (1, "0xFF8020")]),
}


def sky_back(x, y, w=256, h=192):
    """The sky through the pane: deep blue, stars, a faint nebula, and the
    window's frame round the edge."""
    if x < 4 or x >= w - 4 or y < 4 or y >= h - 4:
        return (46, 38, 30, 255)
    n = pixel_noise(x, y, 181)
    colour = blend((6, 8, 26, 255), (22, 18, 54, 255), 0.5 * smooth_value(x, y, 40, 183) + 0.3 * y / h)
    if n > 0.985:
        return blend(colour, (240, 240, 255, 255), (n - 0.985) / 0.015)
    return colour


def rock(seed):
    """An asteroid: a lumpy grey-brown stone lit from the upper left."""
    def pixel(x, y, w=64, h=64):
        dx, dy = x + 0.5 - 32, y + 0.5 - 32
        edge = 26 + 4 * math.sin(math.atan2(dy, dx) * 3 + seed) + 2 * math.sin(math.atan2(dy, dx) * 7 + 2 * seed)
        d = math.hypot(dx, dy)
        if d > edge:
            return CLEAR
        light = max(0.0, 1 - math.hypot(dx + 10, dy + 10) / 50)
        colour = blend((56, 48, 42, 255), (150, 132, 112, 255), light)
        if smooth_value(x, y, 6, seed + 190) > 0.7:
            colour = blend(colour, (30, 26, 24, 255), 0.5)
        return colour
    return pixel


def text_plate(word, colour, w=64, h=16):
    """A word in the 5 x 7 font (or a number) on a clear ground, `w` x `h`."""
    def pixel(x, y, w=w, h=h):
        on = digit_at(word, x, y, 2, 1, 2) if word.isdigit() else _glyph_on(word, x, y, 2, (h - 7) // 2, 1)
        return colour if on else CLEAR
    return pixel


def digit(number):
    def pixel(x, y, w=16, h=24):
        if digit_at(str(number), x, y, 3, 3, 3):
            return (120, 255, 150, 255)
        return (10, 30, 14, 200)
    return pixel


def ring(inner, outer, colour, cross=False):
    def pixel(x, y, w=64, h=64):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if inner <= d <= outer:
            return colour
        if cross and (abs(x + 0.5 - 32) < 1 or abs(y + 0.5 - 32) < 1) and 6 < d < outer:
            return colour
        return CLEAR
    return pixel


def tick(x, y, w=64, h=64):
    """One range-finder piece: a short bar at the top edge (turned per piece)."""
    return (120, 255, 150, 220) if abs(x + 0.5 - 32) < 3 and y < 10 else CLEAR


def corner(x, y, w=16, h=16):
    return (120, 255, 150, 230) if (x < 3 or y < 3) and x < 12 and y < 12 else CLEAR


def barrel(x, y, w=32, h=128):
    """The gun: a dark barrel whose upper half shows (the lower is below the pane)."""
    if abs(x + 0.5 - 16) > 10:
        return CLEAR
    return blend((50, 56, 64, 255), (130, 140, 150, 255), 1 - abs(x + 0.5 - 16) / 10)


def barrel_light(colour, top):
    """A glow along the barrel (`top` False) or at its muzzle (`top` True)."""
    def pixel(x, y, w=32, h=128):
        if top:
            d = math.hypot(x + 0.5 - 16, y - 8)
            return (colour[0], colour[1], colour[2], int(255 * max(0.0, 1 - d / 14)))
        if abs(x + 0.5 - 16) > 13 or y > 64:
            return CLEAR
        return (colour[0], colour[1], colour[2], int(160 * (1 - abs(x + 0.5 - 16) / 13)))
    return pixel


def crack(seed):
    """A starred crack in the glass."""
    def pixel(x, y, w=64, h=64):
        dx, dy = x + 0.5 - 32, y + 0.5 - 32
        d = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        arm = min(abs(math.sin((a + seed) * 4)), abs(math.sin((a + 2 * seed) * 3)))
        if d < 30 and (arm < 0.06 or abs(d - 12 - 3 * math.sin(a * 5 + seed)) < 0.8):
            return (220, 235, 255, 230)
        return CLEAR
    return pixel


def write_effects(out):
    particles = os.path.join(out, "Data", "Particles")
    os.makedirs(particles, exist_ok=True)
    for name, (texture, attrs, size, alpha, colour) in EFFECTS.items():
        keys = lambda tag, values: "<%s>%s</%s>" % (tag, "".join('<Key T="%s" V="%s"/>' % kv for kv in values), tag)
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 "<!-- The asteroid defence's effect (tools/puzzles/asteroids.py). -->",
                 '<Effect X="0" Y="0" Z="0" Repeat="0">',
                 '  <Emiter Texture="%s" Render="MT_PARTICLE" %s>' % (texture, attrs),
                 "    " + keys("Size", size), "    " + keys("Alpha", alpha), "    " + keys("Colour", colour),
                 "  </Emiter>", "</Effect>"]
        with open(os.path.join(particles, name), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


def write_frames(out):
    """The asteroids' models ("Data/Models/Back_18_MG_7_Add.QRNM") and the
    frames files of their looks and range numbers."""
    b = Builder()
    models = [("S_B18Asteroid_01", "AMBR_B18_rock_1.png", ASTEROID_HALF, ASTEROID_HALF),
              ("S_B18Asteroid_02", "AMBR_B18_rock_2.png", ASTEROID_HALF, ASTEROID_HALF)]
    models += [("S_B18Number_%02d" % n, "AMBR_B18_number_%d.png" % n, 24, 6) for n in (1, 2, 3)]
    models += [("S_Hint_%02d" % n, "AMBR_B18_hint.png", 40, 10) for n in (1, 3, 4, 6)]
    models += [("O_Ygolok_%02d" % n, "AMBR_B18_corner_%d.png" % n, 8, 8) for n in (1, 2, 3, 4)]
    for name, texture, hw, hh in models:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=textured_material(b, texture))], translation=(0, 0, 0))
    b.save_binary(os.path.join(out, "Data", "Models", "Back_18_MG_7_Add.QRNM"))
    animation = os.path.join(out, "Data", "Animation")
    os.makedirs(animation, exist_ok=True)
    looks = [["01", "02"], ["02", "01"], ["01F", "02F"], ["02F", "01F"], ["01", "02F"], ["02", "01F"]]
    for n, frames in enumerate(looks, 1):
        lines = ['<Frame ModelName="S_B18Asteroid_%s"%s/>' % (f[:2], ' FlipX=""' if f.endswith("F") else "")
                 for f in frames]
        _write_frames(os.path.join(animation, "a_b18_mg7_asteroid_%02d.xml" % n), "an asteroid's look", lines)
    for k, order in ((1, (1, 2, 3)), (3, (2, 3, 1)), (4, (3, 1, 2)), (6, (3, 2, 1))):
        lines = ['<Frame ModelName="S_B18Number_%02d"/>' % n for n in order]
        _write_frames(os.path.join(animation, "a_b18_mg7_asteroid_detect_numbers_%02d.xml" % k),
                      "an asteroid's range numbers", lines)


def _write_frames(path, what, lines):
    text = ['<?xml version="1.0" encoding="utf-8"?>',
            "<!-- The asteroid defence: %s (tools/puzzles/asteroids.py). -->" % what,
            "<Animation>", '  <Frames FileName="Back_18_MG_7_Add.QRNM">']
    text += ["    " + line for line in lines]
    text += ["  </Frames>", "</Animation>"]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(text) + "\n")


def write_digit_effects(out):
    """The two digits: flip books of the ten digit models, not playing."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The asteroid defence's kill count, two flip books of 0 to 9 whose",
             "     frame the script picks (tools/puzzles/asteroids.py). -->", "<Objects>"]
    for place in (1, 2):
        lines.append('  <Object Type="FRAME_ANIM" NameObj="S_CufruPRogress%d_01">' % place)
        lines.append('    <Properties><Frames FileName="Data\\Level\\Back_18_MG_7.qrnm">')
        lines += ['      <F ModelName="S_B18Digit%d_%d"/>' % (place, d) for d in range(10)]
        lines.append("    </Frames></Properties>")
        lines.append("  </Object>")
    lines.append("</Objects>")
    with open(os.path.join(out, "Data", "Level", "Back_18_MG_7_anim.xml"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    pictures = [("AMBR_B18_sky.png", 256, 192, sky_back), ("AMBR_B18_rock_1.png", 64, 64, rock(1)),
                ("AMBR_B18_rock_2.png", 64, 64, rock(4)), ("AMBR_B18_hint.png", 64, 16,
                                                            text_plate("TARGET", (120, 255, 150, 255)))]
    pictures += [("AMBR_B18_number_%d.png" % n, 64, 16, text_plate(word, (120, 255, 150, 255)))
                 for n, word in ((1, "870"), (2, "540"), (3, "210"))]
    pictures += [("AMBR_B18_corner_%d.png" % n, 16, 16, corner) for n in (1, 2, 3, 4)]
    pictures += [("AMBR_B18_digit_%d.png" % d, 16, 24, digit(d)) for d in range(10)]
    pictures += [("AMBR_B18_sight.png", 64, 64, ring(20, 23, (255, 90, 60, 255), cross=True)),
                 ("AMBR_B18_sight_small.png", 64, 64, ring(12, 14, (255, 160, 90, 200))),
                 ("AMBR_B18_range.png", 64, 64, ring(29, 31, (120, 255, 150, 160))),
                 ("AMBR_B18_tick.png", 64, 64, tick), ("AMBR_B18_mark.png", 64, 64, ring(0, 26, (255, 180, 80, 255))),
                 ("AMBR_B18_barrel.png", 32, 128, barrel),
                 ("AMBR_B18_glow.png", 32, 128, barrel_light((255, 200, 90), False)),
                 ("AMBR_B18_flash.png", 32, 128, barrel_light((255, 250, 200), True)),
                 ("AMBR_B18_blink.png", 16, 16, lambda x, y, w=16, h=16: (255, 40, 20, 50)),
                 ("AMBR_B18_crack_1.png", 64, 64, crack(0.3)), ("AMBR_B18_crack_2.png", 64, 64, crack(1.1))]
    for name, w, h, pixel in pictures:
        write_png(os.path.join(textures, name), w, h, pixel)

    records, models, meshes = [], [], []
    # Drawn by the script only: the crack pictures lie under the sky.
    for n in (1, 2):
        records.append(("A_Proboina_%02d" % n, "", "crack picture %d (the script draws one a crack)" % n))
        models.append(("A_Proboina_%02d" % n, "AMBR_B18_crack_%d.png" % n, 90, 90, 0, 0, 0, 0))
    records.append(("S_Back", "TS_Back", "the sky through the pane; the asteroids are drawn after it"))
    models.append(("S_Back", "AMBR_B18_sky.png", 512, 384, 0, 1, 0, 0))
    meshes.append(("TS_Back", 512, 384, 0, 0, 0))
    for i, (x, z) in enumerate(MARKS, 1):
        records.append(("S_SbitueAsteroidu_%02d" % i, "", "kill mark %d" % i))
        models.append(("S_SbitueAsteroidu_%02d" % i, "AMBR_B18_mark.png", 6, 6, x, 2, z, 0))
    for which, (x, z) in enumerate(DIGITS, 1):
        records.append(("S_CufruPRogress%d_01" % which, "", ("the tens", "the ones")[which - 1] + " of the kills"))
        models.append(("S_CufruPRogress%d_01" % which, "AMBR_B18_digit_0.png", 12, 18, x, 2, z, 0))
        for d in range(10):
            models.append(("S_B18Digit%d_%d" % (which, d), "AMBR_B18_digit_%d.png" % d, 12, 18, x, 2, z, 0))
    gx, gz = GUN
    for name, picture, note in (("A_PyshkaZasvet_01", "AMBR_B18_glow.png", "the glow of a shot"),
                                ("A_Pyshka", "AMBR_B18_barrel.png", "the gun"),
                                ("A_PyshkaZasvet_02", "AMBR_B18_glow.png", "a flickering glow"),
                                ("A_PyshkaZasvet_03", "AMBR_B18_glow.png", "a flickering glow"),
                                ("A_Vustrel", "AMBR_B18_flash.png", "the muzzle flash")):
        records.append((name, "", note))
        models.append((name, picture, GUN_HALF[0], GUN_HALF[1], gx, 3, gz, 0))
    for k in range(1, 9):
        records.append(("O_Distograma%d_01" % k, "", "range-finder piece %d" % k))
        models.append(("O_Distograma%d_01" % k, "AMBR_B18_tick.png", 56, 56, 0, 4, 0, math.radians(45 * (k - 1))))
    records.append(("O_CuFruBig1_01", "", "the range finder's ring"))
    models.append(("O_CuFruBig1_01", "AMBR_B18_range.png", 56, 56, 0, 4, 0, 0))
    for n, picture, half in ((2, "AMBR_B18_sight_small.png", 40), (3, "AMBR_B18_sight_small.png", 40),
                             (1, "AMBR_B18_sight.png", 48)):
        records.append(("S_Pricel_%02d" % n, "", ("the main sight", "a wandering sight")[n != 1]))
        models.append(("S_Pricel_%02d" % n, picture, half, half, 0, 5, 0, 0))
    records.append(("A_MiganiePopadanie", "", "the red blink when an asteroid hits the glass"))
    models.append(("A_MiganiePopadanie", "AMBR_B18_blink.png", 512, 384, 0, 6, 0, 0))
    info = way_back(place, 7, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_18_MG_7", "the asteroid defence, behind a door in the cellar",
                       "tools/puzzles/asteroids.py", records, models, meshes, info)
    write_digit_effects(out)
    write_frames(out)
    write_effects(out)


EPISODE = episode(text="t_asteroids", complete="a_b18_mg7_complete",
                  note="done when thirty asteroids are shot down and the sky is empty")
