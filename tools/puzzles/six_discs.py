"""The six discs ("Data/Level/Back_03_MG1.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The six discs ("Data/Level/Back_03_MG1.xml"), behind a loft door -------------
# Six concentric discs about (2, 59), disc 1 innermost, each with its bright
# mark at the top: set, the marks make one line under the pointer. The
# script (CLevel_3_MG1) turns them away at the start; a disc stays put once
# its mark is home and it is an end disc or beside one already set.
DISCS_CENTRE = (2, 59)
DISCS = [(30 + 42 * i, 72 + 42 * i) for i in range(6)]  # inner, outer radius of disc 1..6


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B03MG1_back.png"), 256, 192, pointer_plate(DISCS_CENTRE, DISCS[-1][1]))
    for n, (inner, outer) in enumerate(DISCS):
        write_png(os.path.join(textures, "AMBR_B03MG1_disc_%d.png" % (n + 1)), 256, 256,
                  turning_ring(inner, outer, math.pi / 2, 0.9 - 0.15 * n))
    records = [("S_Back", "TS_Back", "the plate and its pointer")]
    models = [("S_Back", "AMBR_B03MG1_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    rings = turning_parts(DISCS, DISCS_CENTRE, "S_Kryg_%02d", "T_Kryg_%02d", "AMBR_B03MG1_disc_%d.png",
                          lambda n: "disc %d" % (n + 1) + (": the script draws all six here" if n == 0
                                                           else " (hidden: drawn with disc 1)"),
                          records, models)
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", "Back_03_MG1", "the six discs, behind a door in the loft",
                       "tools/puzzles/six_discs.py", records, models, meshes, info, rings)


# Until the start action each record draws its own disc, so every start
# shows the records of discs 2 to 6 (an earlier visit hid them); the start
# action hides them, when the script begins to draw all six in the place of
# "S_Kryg_01" (the scene would draw a shown record as well).
EPISODE = episode(text="t_six_discs", start="a_start_minigame_b3_mg1", complete="a_final_b3_mg1",
                  back_start="\n".join('<Visible Type="Obj" par1="S_Kryg_%02d" par_i1="1"/>' % n for n in range(2, 7)),
                  actions="\n".join(['<Action Name="a_start_minigame_b3_mg1">']
                                    + ['  <Visible Type="Obj" par1="S_Kryg_%02d" par_i1="0"/>' % n for n in range(2, 7)]
                                    + ["</Action>"]),
                  note="done when every disc is set, from an end disc outward")
