"""The swap picture of the harbour at night ("Data/Level/Back_45_MG8.xml"), behind a hall door."""

from .swap_pictures import harbour_night, harbour_puzzle

write, EPISODE = harbour_puzzle(8, harbour_night, "A_Pazzle_03", "the harbour at night", "swap_harbour_3")
