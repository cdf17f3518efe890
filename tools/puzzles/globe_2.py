"""The second globe, of the sky ("Data/Regions/Back_42_reg_2.xml"), in a hall cabinet."""

from .common import *  # noqa: F401,F403
from .globes import _sky, globe_episode, write_globe


def write(out, place):
    write_globe(out, "Back_42_reg_2", "R422", "S_Kryg6_04", _sky, "the globe of the sky, in a hall cabinet",
                "tools/puzzles/globe_2.py")


EPISODE = globe_episode("a_start_globus_b42r2", "a_final_globus_b42r2",
                        "done when every belt is turned home: the meridian runs straight")
