"""The first globe, of the earth ("Data/Regions/Back_42_reg_1.xml"), in a hall cabinet."""

from .common import *  # noqa: F401,F403
from .globes import _earth, globe_episode, write_globe


def write(out, place):
    write_globe(out, "Back_42_reg_1", "R421", "S_Kryg6_03", _earth, "the globe of the earth, in a hall cabinet",
                "tools/puzzles/globe_1.py")


EPISODE = globe_episode("a_start_globus_b42r1", "a_final_globus_b42r1",
                        "done when every belt is turned home: the meridian runs straight")
