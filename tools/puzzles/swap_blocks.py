"""The swap picture of 25 blocks, an old sea chart ("Data/Level/Back_29_MG10.xml"), behind a hall door."""

from .swap_pictures import GRID_CENTRE, armed_late_episode, sea_chart, write_swap_scene


def write(out, place):
    write_swap_scene(out, place, "B29MG10", "the sea chart in 25 blocks, a swap picture behind a door in the hall",
                     "tools/puzzles/swap_blocks.py", sea_chart, 5, 112, GRID_CENTRE, "S_element_%02d", "T_element_%02d",
                     "S_element_01", tile_px=80, border=(60, 50, 40, 255), armed_late=True)


EPISODE = armed_late_episode("t_swap_blocks", "a_enable_mini_game_back29", "a_final_effect_b29mg10", "S_element_%02d", 25,
                             "S_element_01", "done when every block of the chart stands on its place")
