"""The first jumper close-up ("Data/Regions/Back_28_reg_1.xml"), in a loft cabinet."""

from .jumpers import jumper_episode, write_jumpers


def write(out, place):
    write_jumpers(out, 1, "tools/puzzles/jumper_1.py")


EPISODE = jumper_episode(1)
