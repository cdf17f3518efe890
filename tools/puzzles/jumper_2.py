"""The second jumper close-up ("Data/Regions/Back_28_reg_2.xml"), in a loft cabinet."""

from .jumpers import jumper_episode, write_jumpers


def write(out, place):
    write_jumpers(out, 2, "tools/puzzles/jumper_2.py")


EPISODE = jumper_episode(2)
