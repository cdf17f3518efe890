"""The swap picture of the harbour in the morning ("Data/Level/Back_45_MG3.xml"), behind a hall door."""

from .swap_pictures import harbour_day, harbour_puzzle

write, EPISODE = harbour_puzzle(3, harbour_day, "A_Pazzle_04", "the harbour in the morning", "swap_harbour_1")
