"""The swap picture of the harbour at dusk ("Data/Level/Back_45_MG4.xml"), behind a hall door."""

from .swap_pictures import harbour_dusk, harbour_puzzle

write, EPISODE = harbour_puzzle(4, harbour_dusk, "A_Pazzle_03", "the harbour at dusk", "swap_harbour_2")
