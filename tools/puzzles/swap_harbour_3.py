"""The swap picture of the harbour at night ("Data/Level/Back_45_MG8.xml"), behind a hall door."""

from .swap_pictures import GRID_CENTRE, harbour_night, write_swap_scene
from .common import episode


def write(out, place):
    write_swap_scene(out, place, "B45MG8", "the harbour at night, a swap picture behind a door in the hall",
                     "tools/puzzles/swap_harbour_3.py", harbour_night, 4, 140, GRID_CENTRE, "A_Pazzle_%02d", "T_Pazzle_%02d",
                     "A_Pazzle_03", border=(30, 24, 20, 255))


EPISODE = episode(text="t_swap_harbour", start="a_start_minigame_b45mg8", complete="a_final_b45mg8",
                  note="done when every piece of the picture stands on its place")
