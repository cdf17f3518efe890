"""The two rows of buttons ("Data/Level/Back_50.xml"), behind a hall door."""

import math
import os

from .common import *  # noqa: F401,F403
from .lock_answers import lock_answer

# --- The two rows of buttons ("Data/Level/Back_50.xml"), behind a hall door ---------
# Three buttons on the left ("T_L1_01".."T_L1_03", top to bottom) and three
# on the right ("T_R1_01".."T_R1_03"). Each goes down once a try (its pressed
# look "S_L1_<nn>" / "S_R1_<nn>" shown by CLevel_50); after the sixth press
# the rows judge the order. The clue: over each button the number of its
# turn, read from Source/Scripts/Answers/LockAnswers.h (kRowPressPlaces).
ROW_X = [-220, 220]
ROW_Z = [200, 20, -160]
BUTTON_HALF = 54
NUMBER_ABOVE = 88  # the number's plaque stands that far over its button


def buttons():
    """Each button: (object, hit mesh, x, z, number over it), L1..L3, R1..R3."""
    places = lock_answer("kRowPressPlaces")
    out = []
    for i in range(6):
        row = "L1" if i < 3 else "R1"
        out.append(("S_%s_%02d" % (row, i % 3 + 1), "T_%s_%02d" % (row, i % 3 + 1), ROW_X[i // 3], ROW_Z[i % 3],
                    places[i] + 1))
    return out


def rows_back(x, y, w=256, h=192):
    """A wooden panel: two brass rails, six raised buttons and a painted
    number over each."""
    wx = -512 + (x + 0.5) * 1024 / w
    wz = 384 - (y + 0.5) * 768 / h
    for _, _, bx, bz, number in buttons():
        px = int((bx + 512) * w / 1024) - 3
        py = int((384 - bz - NUMBER_ABOVE) * h / 768) - 5
        if abs(wx - bx) < 24 and abs(wz - bz - NUMBER_ABOVE) < 26:
            if digit_at(str(number), x, y, px, py, 2):
                return (250, 236, 190, 255)
            return (60, 40, 26, 255)
        d = math.hypot(wx - bx, wz - bz)
        if d < BUTTON_HALF - 4:
            return blend((200, 70, 50, 255), (120, 30, 24, 255), min(1.0, d / BUTTON_HALF + 0.3 * (wx - bx + wz - bz) / 100))
        if d < BUTTON_HALF + 6:
            return blend(BRASS, BRASS_DARK, 0.5 + 0.5 * math.sin(math.atan2(wz - bz, wx - bx)))
    for bx in ROW_X:
        if abs(wx - bx) < 70 and -240 < wz < 340:
            return blend((70, 50, 34, 255), (90, 66, 44, 255), pixel_noise(x, y, 221))
    return _wood(x, y, 222, dark=(72, 48, 30, 255), lit=(128, 90, 56, 255), plank=20)


def pressed_picture(x, y, w=64, h=64):
    """A button pushed in: darker, ringed in shadow."""
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if d > 31:
        return CLEAR
    if d > 27:
        return (30, 18, 12, 255)
    return blend((120, 36, 28, 255), (70, 18, 14, 255), d / 27)


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B50_back.png"), 256, 192, rows_back)
    write_png(os.path.join(textures, "AMBR_B50_pressed.png"), 64, 64, pressed_picture)
    records = [("S_Back", "TS_Back", "the panel, its buttons and the numbers over them")]
    models = [("S_Back", "AMBR_B50_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for name, hit, x, z, number in buttons():
        records.append((name, "", "%s pressed (number %d over it)" % (name[2:], number)))
        models.append((name, "AMBR_B50_pressed.png", BUTTON_HALF, BUTTON_HALF, x, 1, z, 0))
        records.append(("", hit, "button %s" % name[2:]))
        meshes.append((hit, BUTTON_HALF, BUTTON_HALF, x, z, 0))
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the two rows of buttons, behind a door in the hall",
                       "tools/puzzles/two_rows.py", records, models, meshes, info)


def _all_up():
    """Every pressed look hidden: what the start action sets out, and what a
    visit shows from its first frame, before that action runs."""
    return shown_lines([b[0] for b in buttons()], 0)


def _episode_actions():
    hide = ["  " + line for line in _all_up()]
    return "\n".join(['<Action Name="a_start_buttons_b50">'] + hide + ["</Action>",
                      '<Action Name="a_reset_buttons_b50">',
                      '  <Run Type="Sound" par1="50_Knopki_otskakivayut"/>',
                      '  <Run Type="ActionE" par1="a_start_buttons_b50" time="0.8"/>',
                      "</Action>"])


EPISODE = episode(text="t_two_rows", start="a_start_buttons_b50", complete="a_all_down_test_b50",
                  actions=_episode_actions(), back_start="\n".join(_all_up()),
                  note="done when the buttons go down in the order of the numbers over them")
