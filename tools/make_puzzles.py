#!/usr/bin/env python3
"""Writes what the puzzles of the game stand in: the mini-game frame's
window and Greta's Workshop, the bonus chapter's rooms where the puzzles
hang, with every hung puzzle's scene and the chapter's episode file.

    python3 tools/make_puzzles.py [DEMODIR]

writes (default Demo):
  - "Data/Models/minigame_window.qrnm": the mini-game frame's window
    "Alpha_ekran" and the pictures of the buttons form
    "Data/MiniGame/MGButtons_v_01.xml" (tools/puzzles/frame.py);
  - the Workshop's rooms "Data/Level/Back_45.xml", "Back_14.xml",
    "Back_25.xml", each hung puzzle's scene (a module of tools/puzzles/ per
    puzzle) and "DataLoc/Episodes/Workshop.xml", from the plan
    WORKSHOP_PUZZLES (tools/puzzles/workshop.py);
  - "DrawnClues.txt": the constants the clues were drawn from
    (tools/puzzles/clues.py).

Deterministic: the same files every run. Coordinates are those of
tools/make_models.py: x right, y the depth (drawing order and picking), z up
the screen, the 1024 x 768 picture centred.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from puzzles.frame import write_minigame_window  # noqa: E402
from puzzles.workshop import write_workshop  # noqa: E402
from puzzles.clues import write_drawn  # noqa: E402


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    write_minigame_window(out)
    write_workshop(out)
    write_drawn(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
