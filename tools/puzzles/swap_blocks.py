"""The swap picture of 25 blocks, an old sea chart ("Data/Level/Back_29_MG10.xml"), behind a hall door."""

from .swap_pictures import GRID_CENTRE, sea_chart, write_swap_scene
from .common import episode


def write(out, place):
    write_swap_scene(out, place, "B29MG10", "the sea chart in 25 blocks, a swap picture behind a door in the hall",
                     "tools/puzzles/swap_blocks.py", sea_chart, 5, 112, GRID_CENTRE, "S_element_%02d", "T_element_%02d",
                     "S_element_01", tile_px=80, border=(60, 50, 40, 255))


EPISODE = episode(text="t_swap_blocks", start="a_enable_mini_game_back29", complete="a_final_effect_b29mg10",
                  note="done when every block of the chart stands on its place")
