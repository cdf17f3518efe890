"""The cube lock ("Data/Regions/Back_1-1_reg_1.xml"), in a hall cabinet."""

import os

from .common import *  # noqa: F401,F403
from .lock_answers import lock_answer

# --- The cube lock ("Data/Regions/Back_1-1_reg_1.xml") -------------------------------
# Four painted cubes in a row, each turned a face on by the brass button
# under it ("T_Knopka<n>"), and a lever beside them that tries the lock.
# A painted row of cubes above shows the faces that open it (kCubeFaces of
# "Source/Scripts/Answers/LockAnswers.h"). The script (CRegion_1_1_1) runs
# "a_rotate_kubik<f>_<nn>" as cube nn leaves face f; the episode shows the
# next face's picture "S_R111Kubik_<n>_<f>".
FACES = lock_answer("kCubeFaces")
CUBES = [(-200 + 120 * i, 10) for i in range(4)]
CUBE_HALF = 46
BUTTON = (-110, 26)  # the buttons' z and half size, under their cubes
CLUE = (150, 24)     # the painted row's z and half size
LEVER = (240, -10, 30, 90)  # x, z, half width, half height
FACE_COLOURS = {1: (200, 50, 40, 255), 2: (50, 90, 200, 255), 3: (50, 160, 70, 255), 4: (230, 190, 40, 255)}
PIPS = {1: [(0, 0)], 2: [(-0.4, 0.4), (0.4, -0.4)], 3: [(-0.45, 0.45), (0, 0), (0.45, -0.45)],
        4: [(-0.4, 0.4), (0.4, 0.4), (-0.4, -0.4), (0.4, -0.4)]}


def face_at(face, u, v):
    """Face `face` of a cube at (u, v), each -1..1, or None outside it."""
    if abs(u) > 1 or abs(v) > 1:
        return None
    if abs(u) > 0.88 or abs(v) > 0.88:
        return (40, 30, 24, 255)
    if any((u - px) ** 2 + (v - py) ** 2 < 0.04 for px, py in PIPS[face]):
        return (250, 246, 236, 255)
    return blend(FACE_COLOURS[face], (255, 255, 255, 255), 0.15 * (v + 1) / 2)


def cube_face(face):
    def pixel(x, y, w=64, h=64):
        return face_at(face, (x + 0.5 - 32) / 32, (32 - y - 0.5) / 32) or CLEAR
    return pixel


def lever(x, y, w=32, h=96):
    if 12 <= x < 20 and 16 <= y < 90:
        return blend((150, 150, 156, 255), (80, 80, 86, 255), abs(x - 16) / 4)
    if (x - 16) ** 2 + (y - 12) ** 2 < 100:
        return (180, 40, 30, 255)
    return CLEAR


def cabinet_back(x, y, w=256, h=192):
    wx, wz = -300 + (x + 0.5) * 600 / w, 220 - (y + 0.5) * 440 / h
    if x < 5 or x >= w - 5 or y < 5 or y >= h - 5:
        return (50, 34, 24, 255)
    colour = _wood(x, y, 241)
    cz, chalf = CLUE
    if abs(wz - cz) < chalf + 14 and wx < 205:
        colour = (226, 216, 190, 255)  # the painted row's card
        for (cx, _), face in zip(CUBES, FACES):
            painted = face_at(face, (wx - cx) / chalf, (wz - cz) / chalf)
            if painted:
                colour = painted
    bz, bhalf = BUTTON
    for cx, _ in CUBES:
        d = (wx - cx) ** 2 + (wz - bz) ** 2
        if d < bhalf ** 2:
            colour = blend(BRASS, BRASS_DARK, d / bhalf ** 2)
    lx, lz, lw, lh = LEVER
    if abs(wx - lx) < lw and abs(wz - (lz - lh)) < 14:
        colour = (40, 40, 44, 255)  # the lever's foot
    return colour


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_R111_back.png"), 256, 192, cabinet_back)
    for face in range(1, 5):
        write_png(os.path.join(textures, "AMBR_R111_face_%d.png" % face), 64, 64, cube_face(face))
    write_png(os.path.join(textures, "AMBR_R111_lever.png"), 32, 96, lever)
    records = [("S_R111Fon", "TS_R111Fon", "the cabinet, its buttons and the painted row: the faces that open it")]
    models = [("S_R111Fon", "AMBR_R111_back.png", 300, 220, 0, 60, 0, 0)]
    meshes = [("TS_R111Fon", 300, 220, 0, 0, 0)]
    for n, (x, z) in enumerate(CUBES, 1):
        for face in range(1, 5):
            name = "S_R111Kubik_%d_%d" % (n, face)
            records.append((name, "", "cube %d, face %d" % (n, face)))
            models.append((name, "AMBR_R111_face_%d.png" % face, CUBE_HALF, CUBE_HALF, x, 61, z, 0))
        bz, bhalf = BUTTON
        records.append(("", "T_Knopka%d" % n, "cube %d's button" % n))
        meshes.append(("T_Knopka%d" % n, bhalf, bhalf, x, bz, 0))
    lx, lz, lw, lh = LEVER
    records.append(("R111Rychag", "TM_R111Rychag", "the lever: tries the faces"))
    models.append(("R111Rychag", "AMBR_R111_lever.png", lw, lh, lx, 62, lz, 0))
    meshes.append(("TM_R111Rychag", lw, lh, lx, lz, 0))
    info = '    <mouse><Object Name="R111Rychag" ind="%d"/></mouse>' % (len(records) - 1)
    write_puzzle_scene(out, "Regions", "Back_1-1_reg_1", "the cube lock, in a hall cabinet",
                       "tools/puzzles/cube_lock.py", records, models, meshes, info)


def _episode():
    lines = ['<Action Name="a_back_beg">',
             '  <Open Type="Sadanie_simple" par1="mouse" par2="R111Rychag"/>',
             '</Action>',
             '<!-- every opening: each cube on face 1, as the script starts it -->',
             '<Action Name="a_back_start">']
    for n in range(1, 5):
        for face in range(1, 5):
            lines.append('  <Visible Type="Obj" par1="S_R111Kubik_%d_%d" par_i1="%d"/>' % (n, face, face == 1))
    lines += ['  <Run Type="ActionE" par1="a_start_kubiki_b1_1" time="0.1"/>', '</Action>']
    for n in range(1, 5):
        for face in range(1, 5):
            lines += ['<Action Name="a_rotate_kubik%d_%02d">' % (face, n),
                      '  <Visible Type="Obj" par1="S_R111Kubik_%d_%d" par_i1="0"/>' % (n, face),
                      '  <Visible Type="Obj" par1="S_R111Kubik_%d_%d" par_i1="1" par2="alpha+_0.4"/>' % (n, face % 4 + 1),
                      '</Action>']
    lines += ['<!-- the lever: the script opens the lock when the faces are right; it stays to pull again -->',
              '<Action Name="mc_mouse_R111Rychag">',
              '  <Run Type="Sound" par1="I_Click"/>',
              '  <Run Type="ActionE" par1="a_test_correct_final_b1_1"/>',
              '</Action>',
              '<Action Name="del_mouse_R111Rychag" Ret="0"/>']
    return "\n".join(lines)


EPISODE = episode(complete="a_kubiki_final_b_1_1", actions=_episode(), clue="t_clue_cubes",
                  note="done when the cubes show the painted row's faces and the lever is pulled")
