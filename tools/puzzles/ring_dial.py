"""The three-ring dial ("Data/Level/Back_41_MG2.xml"), behind a loft door."""

import math
import os
import re

from .clues import brace_list, drawn
from .common import *  # noqa: F401,F403

# --- The three-ring dial ("Data/Level/Back_41_MG2.xml"), behind a loft door ----------
# Three brass rings about (0, 49), ring 1 innermost, each with twenty notches
# and one bright mark; the dial is set when every mark stands under the
# pointer at the top. The script (CLevel_41_MG2) turns ring n from its
# drawn facing to its start angle; RING_DIAL_ANSWER, read from the header the
# script judges by, is the angle it must be turned back to, so the mark is
# drawn that far clockwise of the top.
DIAL_CENTRE = (0, 49)
DIAL_RINGS = [(60, 130), (130, 200), (200, 270)]  # inner, outer radius of ring 1..3
_ANSWER_HEADER = "Source/Scripts/Answers/RingDialAnswer.h"


def ring_dial_answer():
    """Each ring's angle in kRingDialAnswer, in tenths of pi (-14 for -1.4 pi):
    every entry is "<k>f * std::numbers::pi_v<float> / 10.0f" or "0.0f"."""
    tenths = []
    for item in brace_list(_ANSWER_HEADER, "kRingDialAnswer"):
        notch = re.fullmatch(r"(-?\d+)\.0f\s*\*\s*std::numbers::pi_v<float>\s*/\s*10\.0f", item)
        if notch:
            tenths.append(int(notch.group(1)))
        elif item == "0.0f":
            tenths.append(0)
        else:
            raise ValueError("%s: %r is no multiple of pi / 10" % (_ANSWER_HEADER, item))
    return drawn(_ANSWER_HEADER, "kRingDialAnswer", tenths)


RING_DIAL_ANSWER = [t * math.pi / 10 for t in ring_dial_answer()]


def dial_ring(n):
    """Ring n (0 innermost), its mark that far clockwise of the top."""
    inner, outer = DIAL_RINGS[n]
    return turning_ring(inner, outer, math.pi / 2 - RING_DIAL_ANSWER[n], 0.25 + 0.35 * n)


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B41MG2_back.png"), 256, 192, pointer_plate(DIAL_CENTRE, DIAL_RINGS[-1][1]))
    for n in range(3):
        write_png(os.path.join(textures, "AMBR_B41MG2_ring_%d.png" % (n + 1)), 256, 256, dial_ring(n))
    records = [("S_Back", "TS_Back", "the plate and its pointer")]
    models = [("S_Back", "AMBR_B41MG2_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    rings = turning_parts(DIAL_RINGS, DIAL_CENTRE, "A_krutilka_%02d", "T_krutilka_%02d", "AMBR_B41MG2_ring_%d.png",
                          lambda n: "ring %d" % (n + 1), records, models)
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_41_MG2", "the three-ring dial, behind a door in the loft",
                       "tools/puzzles/ring_dial.py", records, models, meshes, info, rings)


EPISODE = episode(text="t_ring_dial", start="a_start_b41mg2", complete="a_final_effect_b41mg2",
                  actions='<Action Name="a_text_mg_b41_mg2"/>',
                  note="done when every ring's mark stands under the pointer")
