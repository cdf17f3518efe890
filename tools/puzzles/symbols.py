"""What the two symbol locks share: their five symbol buttons' pictures,
the frieze that gives the press order (kSymbolSequence of
"Source/Scripts/Answers/LockAnswers.h") and their part of the episode."""

import math
import os

from .common import *  # noqa: F401,F403
from .lock_answers import lock_answer, on_symbol

SYMBOL_ORDER = lock_answer("kSymbolSequence")  # button indices, in press order
SYMBOL_HALF = 40


def symbol_button(kind, look):
    """Button `kind`'s picture: "up" a carved stone disc with its symbol,
    "down" pressed in with the symbol glowing, "glow" the hover ring."""
    def pixel(x, y, w=64, h=64):
        u, v = (x + 0.5 - 32) / 28, (32 - y - 0.5) / 28
        d = math.hypot(u, v)
        if look == "glow":
            return (255, 226, 140, 230) if 1.0 < d < 1.12 else CLEAR
        if d > 1.0:
            return CLEAR
        if on_symbol(kind, u / 0.75, v / 0.75):
            return (255, 200, 90, 255) if look == "down" else (40, 30, 24, 255)
        base = blend((176, 164, 140, 255), (96, 88, 76, 255), d * 0.8 + 0.2 * smooth_value(x, y, 7, 201 + kind))
        if look == "down":
            base = blend(base, (30, 24, 20, 255), 0.45)
        return blend(base, (60, 52, 44, 255), 0.8) if d > 0.92 else base
    return pixel


def frieze_symbol(wx, wz, left, z, step, half):
    """The symbol of the frieze at scene point (wx, wz), or None: the press
    order's symbols side by side from `left`, `step` apart, at height `z`."""
    for place, kind in enumerate(SYMBOL_ORDER):
        cx = left + place * step
        u, v = (wx - cx) / half, (wz - z) / half
        if abs(u) <= 1 and abs(v) <= 1 and on_symbol(kind, u, v):
            return kind
    return None


def symbol_episode(pressed, arm, right, wrong, note, clue):
    """The lock's part of the episode: each opening lifts the buttons and
    arms it; a wrong order lifts them again and re-arms it."""
    lift = "\n".join('<Visible Type="Obj" par1="%s" par_i1="0"/>' % name for name in pressed)
    lift_late = "\n".join('<Visible Type="Obj" par1="%s" par_i1="0" time="0.6"/>' % name for name in pressed)
    actions = ('<Action Name="a_back_start">\n%s\n  <Run Type="ActionE" par1="%s" time="0.1"/>\n</Action>\n'
               '<Action Name="%s">\n  <Run Type="Sound" par1="I_Click"/>\n%s\n'
               '  <Run Type="ActionE" par1="%s" time="0.7"/>\n</Action>') % (
        "\n".join("  " + line for line in lift.split("\n")), arm, wrong,
        "\n".join("  " + line for line in lift_late.split("\n")), arm)
    return episode(complete=right, actions=actions, note=note, clue=clue)


def symbol_panel(out, code, back, note):
    """Writes the lock's backdrop picture `back` and its buttons' pictures
    ("AMBR_<code>_button_<n>.png", "AMBR_<code>_down_<n>.png"); the scene's
    records, models and hit meshes so far: the backdrop."""
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_%s_back.png" % code), 256, 192, back)
    for n in range(1, 6):
        for look in ("button", "down"):
            write_png(os.path.join(textures, "AMBR_%s_%s_%d.png" % (code, look, n)), 64, 64,
                      symbol_button(n - 1, "up" if look == "button" else "down"))
    fon = "S_%sFon" % code
    return ([(fon, "TS_%sFon" % code, note)], [(fon, "AMBR_%s_back.png" % code, 300, 220, 0, 60, 0, 0)],
            [("TS_%sFon" % code, 300, 220, 0, 0, 0)])
