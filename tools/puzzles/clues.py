"""The constants the clue pictures are drawn from, as read from the headers
the scripts judge by, and their record ("Demo/DrawnClues.txt"): a line per
constant, the header, the name and the values drawn. The game never reads
the record; Tests/Scripts/DrawnCluesTest.cpp compares it with what the
scripts are built with, so a header changed without drawing the demo again
fails there instead of showing a clue the puzzle no longer accepts."""

import os
import re

_DRAWN = {}
_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def brace_list(header, name):
    """The items of the brace list `name = {...}` in `header` (a path from
    the source root), stripped, empty ones dropped."""
    path = os.path.join(_ROOT, *header.split("/"))
    with open(path, encoding="utf-8") as f:
        found = re.search(r"\b%s\s*=\s*\{([^}]*)\}" % re.escape(name), f.read())
    if not found:
        raise ValueError("%s: no %s" % (path, name))
    return [item.strip() for item in found.group(1).split(",") if item.strip()]


def drawn(header, name, values):
    """Notes that `values`, read as `name` from `header` (a path from the
    source root), are drawn into a clue, and returns them."""
    _DRAWN[(header, name)] = [int(v) for v in values]
    return values


def write_drawn(out):
    lines = ["# The constants the demo's clue pictures were drawn from (written by",
             "# tools/make_puzzles.py with them): header, name, values."]
    for (header, name), values in sorted(_DRAWN.items()):
        lines.append(" ".join([header, name] + [str(v) for v in values]))
    with open(os.path.join(out, "DrawnClues.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
