"""The locks' answers, read from the header the scripts judge by
("Source/Scripts/Answers/LockAnswers.h"), and the pictures the clues share: the
clues the Workshop draws always show what the scripts accept."""

import math

from .clues import brace_list, drawn

_HEADER = "Source/Scripts/Answers/LockAnswers.h"


def lock_answer(name):
    """The brace list of integers named `name` ("kSymbolSequence")."""
    return drawn(_HEADER, name, [int(v) for v in brace_list(_HEADER, name)])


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
