"""The locks' answers, read from Source/Scripts/LockAnswers.h (the one place
they are kept, which the scripts judge by), so that a clue drawn in the
demo always shows what opens its lock."""

import os
import re

_HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                       "Source", "Scripts", "LockAnswers.h")


def lock_answer(name):
    """The answer `name` ("kDialCombination") as a list of integers: the
    header's `... name = {a, b, ...};` line."""
    with open(_HEADER, encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"\b%s\s*=\s*\{([-\d,\s]*)\};" % re.escape(name), text)
    if not found:
        raise SystemExit("%s: no answer %s (a brace list of integers on its line)" % (_HEADER, name))
    return [int(v) for v in found.group(1).split(",") if v.strip()]
