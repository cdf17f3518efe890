"""The locks' answers, read from the header the scripts judge by
("Source/Scripts/Answers/LockAnswers.h"), and the pictures the clues share: the
clues the Workshop draws always show what the scripts accept."""

import math
import os
import re

from .clues import drawn

_HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                       "Source", "Scripts", "Answers", "LockAnswers.h")


def lock_answer(name):
    """The brace list of integers named `name` ("kSymbolSequence")."""
    with open(_HEADER, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"\b%s\s*=\s*\{([^}]*)\}" % re.escape(name), text)
    if not found:
        raise ValueError("%s: no answer %s" % (_HEADER, name))
    return drawn("Source/Scripts/Answers/LockAnswers.h", name, [int(v) for v in found.group(1).split(",") if v.strip()])


def on_symbol(kind, u, v):
    """Whether (u, v), each -1..1 with v up, lies on symbol `kind` (0..4):
    a ring, a triangle, a hollow square, a cross, a crescent."""
    r = math.hypot(u, v)
    if kind == 0:
        return 0.5 < r < 0.85
    if kind == 1:
        return -0.7 <= v <= 0.8 and abs(u) <= 0.85 * (0.8 - v) / 1.5
    if kind == 2:
        return abs(u) < 0.7 and abs(v) < 0.7 and not (abs(u) < 0.42 and abs(v) < 0.42)
    if kind == 3:
        return (abs(u) < 0.2 and abs(v) < 0.85) or (abs(v) < 0.2 and abs(u) < 0.85)
    return r < 0.82 and math.hypot(u - 0.38, v - 0.22) > 0.62
