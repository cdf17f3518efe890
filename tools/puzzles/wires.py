"""The wire board ("Data/Level/Back_9_MG2.xml"), behind a hall door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The wire board ("Data/Level/Back_9_MG2.xml"), behind a hall door ----------------
# Nine wires, each a colour and a number: its first end ("T_Provod<n>-1")
# on the left strip, row n from the top, its second ("T_Provod<n>-2") on the
# right strip, rows shuffled. A click on one end and then on the other end
# of the same wire joins it (CLevel_9_MG2); the scene's actions show the
# chosen end's ring and the joined wire.
WIRE_COLOURS = [(220, 50, 40, 255), (240, 140, 30, 255), (240, 220, 60, 255), (70, 180, 70, 255),
                (60, 200, 210, 255), (50, 90, 220, 255), (150, 80, 210, 255), (240, 120, 190, 255),
                (235, 235, 235, 255)]
WIRE_RIGHT_ROWS = [4, 7, 0, 5, 2, 8, 1, 6, 3]  # the right strip's row of wire 1..9's second end
WIRE_X = 330                                      # the strips' distance from the middle
WIRE_TOP, WIRE_STEP = 262, 62                     # row 0's z, the rows' spacing
END_HALF = 26


def wire_end(wire, end):
    """Where end 1 or 2 of wire 1..9 sits (x, z)."""
    row = wire - 1 if end == 1 else WIRE_RIGHT_ROWS[wire - 1]
    return (-WIRE_X if end == 1 else WIRE_X, WIRE_TOP - WIRE_STEP * row)


def board_back(x, y, w=256, h=192):
    """A dark wooden board with two brass terminal strips."""
    wx = -512 + (x + 0.5) * 1024 / w
    wz = 384 - (y + 0.5) * 768 / h
    top, bottom = WIRE_TOP + 40, WIRE_TOP - WIRE_STEP * 8 - 40
    if abs(abs(wx) - WIRE_X) < 40 and bottom < wz < top:
        return blend(BRASS_DARK, BRASS, 0.3 + 0.4 * smooth_value(x, y, 6, 201))
    return _wood(x, y, 202, dark=(40, 28, 20, 255), lit=(86, 60, 40, 255), plank=24)


def plug_picture(wire):
    """A round terminal in the wire's colour with its number."""
    colour = WIRE_COLOURS[wire - 1]
    dark = sum(colour[:3]) > 500

    def pixel(x, y, w=32, h=32):
        d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
        if d > 15.5:
            return CLEAR
        if digit_at(str(wire), x, y, 13, 11, 2):
            return (20, 20, 20, 255) if dark else (255, 255, 255, 255)
        if d > 13:
            return (30, 24, 20, 255)
        return blend(colour, (0, 0, 0, 255), 0.35 * d / 13)
    return pixel


def ring_picture(x, y, w=32, h=32):
    """The bright ring round a chosen end."""
    d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
    return (255, 250, 190, 255) if 12.5 < d < 15.5 else CLEAR


def _curve(wire):
    """The joined wire's line from end 1 to end 2, sagging a little."""
    (ax, az), (bx, bz) = wire_end(wire, 1), wire_end(wire, 2)
    points = []
    for i in range(33):
        t = i / 32
        points.append((ax + (bx - ax) * t, az + (bz - az) * t - 50 * math.sin(math.pi * t)))
    return points


def wire_picture(wire):
    """The joined wire over the whole board."""
    colour = WIRE_COLOURS[wire - 1]
    points = _curve(wire)

    def pixel(x, y, w=256, h=192):
        wx = -512 + (x + 0.5) * 1024 / w
        wz = 384 - (y + 0.5) * 768 / h
        if not (-WIRE_X - 10 < wx < WIRE_X + 10):
            return CLEAR
        near = min(_segment_distance(wx, wz, points[i], points[i + 1]) for i in range(len(points) - 1))
        if near < 7:
            return blend(colour, (0, 0, 0, 255), 0.4 * near / 7)
        if near < 9:
            return (20, 16, 14, 200)
        return CLEAR
    return pixel


def _shown(name, visible):
    return '<Visible Type="Obj" par1="%s" par_i1="%d"/>' % (name, visible)


def _ring(wire, end):
    return "S_Provod%d-%d_sel" % (wire, end)


def _all_undone():
    """Every wire apart and no end chosen: what the start action sets out,
    and what a visit shows from its first frame, before that action runs."""
    lines = []
    for wire in range(1, 10):
        lines += [_shown("S_Provod%d_on" % wire, 0)] + [_shown(_ring(wire, e), 0) for e in (1, 2)]
    return lines


def _episode_actions():
    lines = ['<Action Name="a_start_minigame_b9_mg2">'] + ["  " + line for line in _all_undone()]
    lines.append("</Action>")
    for wire in range(1, 10):
        for end in (1, 2):
            lines += ['<Action Name="a_select_provod%d_%d">' % (wire, end), "  " + _shown(_ring(wire, end), 1),
                      "</Action>",
                      '<Action Name="a_deselect_provod%d_%d">' % (wire, end), "  " + _shown(_ring(wire, end), 0),
                      "</Action>"]
        lines += ['<Action Name="a_connect_provod_%d">' % wire, "  " + _shown("S_Provod%d_on" % wire, 1),
                  "  " + _shown(_ring(wire, 1), 0), "  " + _shown(_ring(wire, 2), 0), "</Action>"]
    return "\n".join(lines)


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B9MG2_back.png"), 256, 192, board_back)
    write_png(os.path.join(textures, "AMBR_B9MG2_ring.png"), 32, 32, ring_picture)
    for wire in range(1, 10):
        write_png(os.path.join(textures, "AMBR_B9MG2_plug_%d.png" % wire), 32, 32, plug_picture(wire))
        write_png(os.path.join(textures, "AMBR_B9MG2_wire_%d.png" % wire), 256, 192, wire_picture(wire))
    records = [("S_Back", "TS_Back", "the board")]
    models = [("S_Back", "AMBR_B9MG2_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for wire in range(1, 10):
        records.append(("S_Provod%d_on" % wire, "", "wire %d joined" % wire))
        models.append(("S_Provod%d_on" % wire, "AMBR_B9MG2_wire_%d.png" % wire, 512, 384, 0, 1, 0, 0))
    for wire in range(1, 10):
        for end in (1, 2):
            x, z = wire_end(wire, end)
            name = "S_Provod%d-%d" % (wire, end)
            records.append((name, "T_Provod%d-%d" % (wire, end), "wire %d, end %d" % (wire, end)))
            models.append((name, "AMBR_B9MG2_plug_%d.png" % wire, END_HALF, END_HALF, x, 2, z, 0))
            meshes.append(("T_Provod%d-%d" % (wire, end), END_HALF, END_HALF, x, z, 0))
            records.append((_ring(wire, end), "", "its ring while chosen"))
            models.append((_ring(wire, end), "AMBR_B9MG2_ring.png", END_HALF + 4, END_HALF + 4, x, 3, z, 0))
    info = way_back(place, 2, records, models, meshes)
    write_puzzle_scene(out, "Level", place.scene, "the wire board, behind a door in the hall",
                       "tools/puzzles/wires.py", records, models, meshes, info)


EPISODE = episode(text="t_wires", start="a_start_minigame_b9_mg2", complete="a_final_b9_mg2",
                  actions=_episode_actions(), back_start="\n".join(_all_undone()),
                  note="done when every wire joins its two ends, the same colour and number on both strips")
