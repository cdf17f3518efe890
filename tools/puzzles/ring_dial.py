"""The three-ring dial ("Data/Level/Back_41_MG2.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The three-ring dial ("Data/Level/Back_41_MG2.xml"), behind a loft door ----------
# Three brass rings about (0, 49), ring 1 innermost, each with twenty notches
# and one bright mark; the dial is set when every mark stands under the
# pointer at the top. The script (CLevel_41_MG2) turns ring n from its
# drawn facing to its start angle; RING_DIAL_ANSWER (Scripts/RingDialAnswer.h)
# is the angle it must be turned back to, so the mark is drawn that far
# clockwise of the top.
DIAL_CENTRE = (0, 49)
DIAL_RINGS = [(60, 130), (130, 200), (200, 270)]  # inner, outer radius of ring 1..3
RING_DIAL_ANSWER = [-14 * math.pi / 10, -5 * math.pi / 10, 0.0]


def pointer_plate(centre, outer):
    """A dark plate with a brass pointer over the top of rings about
    `centre` whose outermost ends at `outer`."""
    def pixel(x, y, w=256, h=192):
        wx, wz = -512 + x * 1024 / w, 384 - y * 768 / h
        dx, dz = wx - centre[0], wz - centre[1]
        if outer + 2 < dz < outer + 40 and abs(dx) < (outer + 40 - dz) * 0.5:
            return (240, 200, 90, 255)
        return _mix((34, 30, 28, 255), (60, 52, 46, 255), _smooth(x, y, 14, 181))
    return pixel


def turning_ring(inner, outer, mark, shade):
    """A brass band from `inner` to `outer` with twenty notches and a bright
    mark at the angle `mark` (counterclockwise from the right); `shade`
    from 0 (light) to 1 (dark)."""
    def pixel(x, y, w=256, h=256):
        dx, dz = (x + 0.5 - w / 2) * 2 * outer / w, (h / 2 - y - 0.5) * 2 * outer / h
        r = math.hypot(dx, dz)
        if r < inner + 2 or r > outer - 2:
            return CLEAR
        a = math.atan2(dz, dx)
        off = math.atan2(math.sin(a - mark), math.cos(a - mark))
        if abs(off) * r < 9 and r > inner + 8:
            return (255, 244, 170, 255)
        notch = (a / (math.pi / 10)) % 1.0
        if min(notch, 1 - notch) * (math.pi / 10) * r < 2 and r > outer - 20:
            return (40, 30, 20, 255)
        return _mix((200, 150, 70, 255), (110, 78, 40, 255), min(1.0, shade + 0.2 * _smooth(x, y, 9, 190)))
    return pixel


def turning_parts(bands, centre, name, mesh, picture, note, records, models):
    """Concentric turning parts about `centre`, one per (inner, outer) of
    `bands`, named from 1 by the patterns; their ring-shaped hit meshes for
    write_puzzle_scene."""
    cx, cz = centre
    rings = []
    for n, (inner, outer) in enumerate(bands):
        records.append((name % (n + 1), mesh % (n + 1), note(n)))
        models.append((name % (n + 1), picture % (n + 1), outer, outer, cx, 1, cz, 0))
        rings.append((mesh % (n + 1), inner, outer, cx, cz))
    return rings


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
