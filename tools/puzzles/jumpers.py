"""What the two jumper close-ups of the loft share ("Data/Regions/Back_28_reg_1.xml"
and "_2"): four groups of two bars between balls, a pair of buttons under
each group, and a card over them showing each group's target, read from the
header the script judges by ("Source/Scripts/Answers/JumperTargets.h")."""

import os
import re

from .clues import drawn
from .common import *  # noqa: F401,F403

_HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                       "Source", "Scripts", "Answers", "JumperTargets.h")

# Group g (150 apart, inside the 600-wide board): the fixed ball at (x, -60), the carried ball 60 above it; the
# inner bar's button (blue) left under it, the outer bar's (red) right.
GROUPS = [-225 + 150 * g for g in range(4)]
BALL_Z, CARRIED_Z = -60, 0
BUTTON_Z, BUTTON_HALF = -160, 24
CARD_Z = 160  # the targets' card: blue dots the inner state, red the outer
INNER, OUTER = (60, 90, 200, 255), (200, 60, 50, 255)


def targets(region):
    """The four (outer, inner) targets of region 1 or 2, from the header."""
    with open(_HEADER, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"g_jumperTargets28_%d\s*=\s*\{\{(.*?)\}\};" % region, text, re.S)
    if not found:
        raise ValueError("%s: no targets for region %d" % (_HEADER, region))
    pairs = [(int(a), int(b)) for a, b in re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*\}", found.group(1))]
    if len(pairs) != 4:
        raise ValueError("%s: region %d has %d targets, not 4" % (_HEADER, region, len(pairs)))
    drawn("Source/Scripts/Answers/JumperTargets.h", "g_jumperTargets28_%d" % region, [v for pair in pairs for v in pair])
    return pairs


def _back(region):
    goals = targets(region)

    def pixel(x, y, w=256, h=192):
        wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
        if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
            return (60, 50, 40, 255)
        colour = blend((120, 96, 70, 255), (140, 114, 84, 255), smooth_value(x, y, 8, 280 + region))
        for g, gx in enumerate(GROUPS):
            outer, inner = goals[g]
            if abs(wx - gx) < 62 and abs(wz - CARD_Z) < 44:
                colour = (236, 228, 204, 255)  # the card
                for n in range(inner):
                    if (wx - (gx - 30 + 20 * n)) ** 2 + (wz - (CARD_Z + 18)) ** 2 < 49:
                        colour = INNER
                for n in range(outer):
                    if (wx - (gx - 30 + 20 * n)) ** 2 + (wz - (CARD_Z - 18)) ** 2 < 49:
                        colour = OUTER
            for bx, tint in ((gx - 35, INNER), (gx + 35, OUTER)):
                r2 = (wx - bx) ** 2 + (wz - BUTTON_Z) ** 2
                if r2 < BUTTON_HALF ** 2:
                    colour = tint if r2 < (BUTTON_HALF - 5) ** 2 else (40, 32, 26, 255)
        return colour
    return pixel


def _bar(tint, ball):
    """A bar from the picture's middle straight up to its top, `ball` a
    ball at its end; the lower half clear, so it turns about the middle."""
    def pixel(x, y, w=64, h=64):
        if ball and (x - 32) ** 2 + (y - 6) ** 2 < 36:
            return (200, 200, 210, 255)
        if abs(x - 31.5) < 3 and 4 <= y <= 32:
            return tint
        return (0, 0, 0, 0)
    return pixel


def _ball(x, y, w=16, h=16):
    r2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
    return (220, 220, 230, 255) if r2 < 36 else ((60, 60, 70, 255) if r2 < 56 else (0, 0, 0, 0))


def write_jumpers(out, region, writer):
    textures = os.path.join(out, "Data", "Textures")
    stem = "R28%d" % region
    write_png(os.path.join(textures, "AMBR_%s_back.png" % stem), 256, 192, _back(region))
    write_png(os.path.join(textures, "AMBR_%s_inner.png" % stem), 64, 64, _bar(INNER, False))
    write_png(os.path.join(textures, "AMBR_%s_outer.png" % stem), 64, 64, _bar(OUTER, True))
    write_png(os.path.join(textures, "AMBR_%s_ball.png" % stem), 16, 16, _ball)
    prefix = "TM_B28Peremichka" if region == 1 else "TM_B28R2Peremichka"
    records = [("S_R28%dBack" % region, "", "the board, its buttons and the targets' card")]
    models = [("S_R28%dBack" % region, "AMBR_%s_back.png" % stem, 300, 220, 0, 60, 0, 0)]
    meshes = []
    for g, x in enumerate(GROUPS):
        k = 3 * g + 3
        parts = [("S_Peremichka%d" % (2 * g + 1), "inner", 60, (x, BALL_Z), "inner bar, turned by the script"),
                 ("S_Peremichka%d" % (2 * g + 2), "outer", 60, (x, CARRIED_Z), "outer bar and its end ball"),
                 ("S_Shar%d" % (k - 2), "ball", 8, (x, BALL_Z), "fixed ball"),
                 ("S_Shar%d" % (k - 1), "ball", 8, (x, CARRIED_Z), "carried ball, moved by the script"),
                 ("S_Shar%d" % k, "ball", 4, (x, CARRIED_Z), "outer bar's hinge, moved by the script")]
        for name, picture, half, (px, pz), note in parts:
            records.append((name, "", "group %d: %s" % (g + 1, note)))
            models.append((name, "AMBR_%s_%s.png" % (stem, picture), half, half, px, 61, pz, 0))
        for n, bx, which in ((2 * g + 1, x - 35, "inner"), (2 * g + 2, x + 35, "outer")):
            records.append(("", "%s%d" % (prefix, n), "group %d: the %s bar's button" % (g + 1, which)))
            meshes.append(("%s%d" % (prefix, n), BUTTON_HALF, BUTTON_HALF, bx, BUTTON_Z, 0))
    write_puzzle_scene(out, "Regions", "Back_28_reg_%d" % region,
                       "jumper close-up %d, in a loft cabinet" % region, writer, records, models, meshes)


def jumper_episode(region):
    # Each opening starts the region (its start action is run 0.1 s after
    # the scene's start, since a cabinet's `start` is not run for it).
    return episode(complete="a_end_B28R%d" % region, clue="t_clue_jumpers",
                   actions='<Action Name="a_back_start">\n'
                           '  <Run Type="ActionE" par1="a_start_B28R%d" time="0.1"/>\n'
                           '</Action>' % region,
                   note="done when every group stands as the card shows")
