#!/usr/bin/env python3
"""Writes small generated sounds for the demo data: 8-bit mono WAV files of
a few tones, and the two sound lists that name them (see
docs/formats.md, "Sound lists").

    python3 tools/make_sounds.py [DEMODIR]

writes (default Demo) "DataLoc/Sounds/Sounds.xml" with the loading loop, the
window sounds, the menu music, the intro's sound and the menu buttons' hover
sounds, and "DataLoc/SoundsCE/Sounds.xml" with the
main menu's ambience and the Sunken Pier's rain loop "Pier_rain".
"""

import math
import os
import sys
import wave

RATE = 11025


def tone(notes, seconds_per_note, volume=0.35, fade=0.01):
    """Samples (-1..1) of the notes (Hz, 0 for a rest) one after another,
    each faded in and out so the joins do not click."""
    samples = []
    per_note = int(RATE * seconds_per_note)
    edge = max(1, int(RATE * fade))
    for hz in notes:
        for i in range(per_note):
            env = min(1.0, i / edge, (per_note - 1 - i) / edge)
            value = math.sin(2 * math.pi * hz * i / RATE) if hz else 0.0
            samples.append(volume * env * value)
    return samples


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(int(128 + 127 * max(-1.0, min(1.0, s))) for s in samples))


SOUNDS_XML = """<?xml version="1.0" encoding="utf-8"?>
<!-- The demo's sounds (written by tools/make_sounds.py). -->
<Sounds Folder="DataLoc\\Sounds">
  <Sound Name="Loading"       File="loading.wav"      Group="1" Volume="0.6" Loop="1" />
  <Sound Name="Otkrytie_okna" File="window_open.wav"  Group="0" />
  <Sound Name="Zakrytie_okna" File="window_close.wav" Group="0" />
  <Sound Name="MusicMenu"     File="menu_music.wav"   Group="1" Volume="0.6" Loop="1" />
  <Sound Name="MM"            File="menu_video.wav"   Group="1" Volume="0.5" />
  <Sound Name="Quay_theme"    File="quay_theme.wav"   Group="1" Volume="0.5" Loop="1" />
  <Sound Name="Chaika_krik"   File="gull_cry.wav"     Group="2" />
  <Sound Name="I_Button_selP" File="button_over_play.wav" Group="0" />
  <Sound Name="I_Button_selO" File="button_over.wav"      Group="0" />
  <Sound Name="I_Button_selE" File="button_over_exit.wav" Group="0" />
  <Sound Name="I_Button_selC" File="button_over.wav"      Group="0" />
  <Sound Name="Yashik_zakryt" File="crate_shut.wav"   Group="2" />
  <Sound Name="Perehod_na_sleduyuschii_bek"  File="step_forward.wav"   Group="0" />
  <Sound Name="Perehod_na_sleduyuschii_bek2" File="step_forward2.wav"  Group="0" />
  <Sound Name="Perehod_na_predyduschii_bek"  File="step_backward.wav"  Group="0" />
  <Sound Name="Perehod_na_predyduschii_bek2" File="step_backward2.wav" Group="0" />
  <Sound Name="I_Click"       File="item_click.wav"   Group="0" />
  <Sound Name="I_Info"        File="tip_info.wav"     Group="0" />
  <Sound Name="Intro_music"   File="intro_music.wav"  Group="1" Volume="0.5" />
  <Sound Name="Lamp_flare"    File="lamp_flare.wav"   Group="2" />
  <Sound Name="track03"       File="final_music.wav"  Group="1" Volume="0.6" />
  <Sound Name="FinalText"     File="final_text.wav"   Group="2" Volume="0.5" />
  <Sound Name="I_Panel_open"                       File="panel_open.wav"  Group="0" Volume="0.5" />
  <Sound Name="I_Panel_close"                      File="panel_close.wav" Group="0" Volume="0.5" />
  <Sound Name="I_Info_box"                         File="info_box.wav"    Group="0" />
  <Sound Name="Poyavlenie_hinta"                   File="hint_up.wav"     Group="0" />
  <Sound Name="Popadanie_obekta_na_igrovuyu_panel" File="item_lands.wav"  Group="0" />
  <Sound Name="Vzyatie_obekta_s_igrovoi_paneli"    File="item_taken.wav"  Group="0" />
  <Sound Name="Otkrytie_dnevnika"                  File="diary_open.wav"  Group="0" />
  <Sound Name="Zakrytie_dnevnika"                  File="diary_close.wav" Group="0" />
  <Sound Name="Poluchenie_obekta1"                 File="receive_1.wav"   Group="0" />
  <Sound Name="Poluchenie_obekta2"                 File="receive_2.wav"   Group="0" />
  <Sound Name="Poluchenie_obekta3"                 File="receive_3.wav"   Group="0" />
  <Sound Name="Poluchenie_obekta4"                 File="receive_4.wav"   Group="0" />
  <Sound Name="Perehod_na_kartu"                 File="map_open.wav"     Group="0" />
  <Sound Name="I_Zakrytie_karty"                 File="map_close.wav"    Group="0" />
  <Sound Name="Poyavlenie_vyplyvayuschego_hinta" File="map_hover.wav"    Group="0" />
  <Sound Name="I_Ambropediya"                    File="diary_page.wav"   Group="0" />
  <Sound Name="I_Karta"                          File="diary_page.wav"   Group="0" />
  <Sound Name="I_Vzyatie_fleshki"                File="entry_found.wav"  Group="0" />
  <Sound Name="I_Zakrytie_fleshki"               File="entry_close.wav"  Group="0" />
  <Sound Name="Podskazka_gotova"                   File="hint_ready.wav"  Group="0" />
  <Sound Name="Poyavlenie_podskazki"               File="hint_show.wav"   Group="0" />
  <Sound Name="I_Informaciya_o_fleshkah"           File="collectible.wav" Group="0" />
  <Sound Name="Tobin_01"                           File="tobin_01.wav"    Group="0" />
  <Sound Name="Tobin_02"                           File="tobin_02.wav"    Group="0" />
  <Sound Name="Tobin_03"                           File="tobin_03.wav"    Group="0" />
  <Sound Name="Dver_otkryt"   File="door_open.wav"    Group="2" />
  <Sound Name="Vorota_otkryt" File="gate_open.wav"    Group="2" />
  <Sound Name="Grom"          File="thunder.wav"      Group="2" Volume="0.8" />
  <Sound Name="Treskot"       File="crackle.wav"      Group="2" Volume="0.4" />
  <!-- the strongbox keypad's key (its script plays it at each press) -->
  <Sound Name="21_Nabiraem_cifru" File="item_click.wav" Group="2" />
  <!-- the signal board: a chip turned, the board set -->
  <Sound Name="21_Klikaem_po_fishke"    File="item_click.wav"  Group="2" />
  <Sound Name="21_Vse_sobrano_pravilno" File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the six-chip row: a chip clicked, and the chip's own note as it lands -->
  <Sound Name="44_Klikaem_po_fishke"    File="item_click.wav"  Group="2" />
  <Sound Name="44_Klikaem_po_fishke_01" File="receive_1.wav"   Group="2" />
  <Sound Name="44_Klikaem_po_fishke_02" File="receive_2.wav"   Group="2" />
  <Sound Name="44_Klikaem_po_fishke_03" File="receive_3.wav"   Group="2" />
  <Sound Name="44_Klikaem_po_fishke_04" File="receive_4.wav"   Group="2" />
  <Sound Name="44_Klikaem_po_fishke_05" File="receive_1.wav"   Group="2" />
  <Sound Name="44_Klikaem_po_fishke_06" File="receive_2.wav"   Group="2" />
  <!-- the sliding stones: a stone that can move, and one that cannot -->
  <Sound Name="49_Klikaem_po_kamushku_1" File="item_click.wav" Group="2" />
  <Sound Name="49_Klikaem_po_kamushku_0" File="button_over.wav" Group="2" />
  <!-- the three-ring dial: a ring grabbed, let go, the dial set -->
  <Sound Name="41_Klikaem_po_kolcu"        File="item_click.wav"  Group="2" />
  <Sound Name="41_Otpuskaem_kolco"         File="button_over.wav" Group="2" />
  <Sound Name="41_Vse_vystavleno_pravilno" File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the six discs: a disc grabbed, set, let go unset -->
  <Sound Name="03_Najimaem_na_disk"         File="item_click.wav"  Group="2" />
  <Sound Name="03_Disk_zafiksirovalsya"     File="lamp_flare.wav"  Group="2" Volume="0.4" />
  <Sound Name="03_Otpuskaem_kursor_s_diska" File="button_over.wav" Group="2" />
  <!-- the planets: a planet grabbed, let go -->
  <Sound Name="33_Nazhimaem_planetu" File="item_click.wav"  Group="2" />
  <Sound Name="33_Otpuskaem_planetu" File="button_over.wav" Group="2" />
  <!-- the constellation: a star lit, a star put out -->
  <Sound Name="27_Otkryvaem_zvezdu" File="item_click.wav"  Group="2" />
  <Sound Name="27_Zakryvaem_zvezdu" File="button_over.wav" Group="2" />
  <!-- the memory game: a tile turned, a pair kept, a pair turned back -->
  <Sound Name="15_Provorachivaem_fishku"       File="item_click.wav"  Group="2" />
  <Sound Name="15_Dve_fishki_zafiksirovalis"   File="lamp_flare.wav"  Group="2" Volume="0.4" />
  <Sound Name="15_Dve_fishki_sami_zavernulas"  File="button_over.wav" Group="2" />
  <!-- the mechanism: a part taken, a part falling home, a part fixed -->
  <Sound Name="24_Berem_detal_na_kursor"   File="item_click.wav"  Group="2" />
  <Sound Name="24_Detal_padaet"            File="button_over.wav" Group="2" />
  <Sound Name="24_Pravilno_ustanavlivaem"  File="lamp_flare.wav"  Group="2" Volume="0.4" />
  <!-- the latch box: a latch taken, a moving latch stopped (along x to the left, or any other way) -->
  <Sound Name="51_Klikaem_po_zasovu" File="item_click.wav"  Group="2" />
  <Sound Name="MG_Boxes_Stop_1"      File="crate_shut.wav"  Group="2" Volume="0.5" />
  <Sound Name="51_Zasov_upersya"     File="crate_shut.wav"  Group="2" Volume="0.5" />
  <!-- the sliding blocks: a block grabbed, a block let go -->
  <Sound Name="29_Klikaem_po_kusochku"  File="item_click.wav"  Group="2" />
  <Sound Name="29_Kusochek_sdvigaetsya" File="button_over.wav" Group="2" />
  <!-- the stone field: a stone flung, and the stones it knocks -->
  <Sound Name="46_Dvigaem_kamni_01" File="item_click.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_02" File="button_over.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_03" File="item_click.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_04" File="button_over.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_05" File="item_click.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_06" File="button_over.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_07" File="item_click.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_08" File="button_over.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_09" File="item_click.wav" Group="2" />
  <Sound Name="46_Dvigaem_kamni_10" File="button_over.wav" Group="2" />
  <!-- the asteroid defence: the sight on an asteroid, shots, hits, the alarm, the glass -->
  <Sound Name="18_Pritcel" File="crackle.wav" Group="2" Volume="0.3" Loop="1" />
  <Sound Name="18_Vystrel_pushki_1" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_2" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_3" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_4" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_5" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_6" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_7" File="item_click.wav" Group="2" />
  <Sound Name="18_Vystrel_pushki_8" File="item_click.wav" Group="2" />
  <Sound Name="18_Popadanie_snaryada_1" File="crackle.wav" Group="2" Volume="0.8" />
  <Sound Name="18_Popadanie_snaryada_2" File="crackle.wav" Group="2" Volume="0.8" />
  <Sound Name="18_Popadanie_snaryada_3" File="crackle.wav" Group="2" Volume="0.8" />
  <Sound Name="18_Trevoga" File="hint_up.wav" Group="2" />
  <Sound Name="18_Meterit_popadaet_v_steklo" File="thunder.wav" Group="2" Volume="0.5" />
  <!-- the manipulator arm: an arrow pressed, OK pressed, the arm moving -->
  <Sound Name="54_Klikaem_na_knopku"        File="item_click.wav" Group="2" />
  <Sound Name="54_Klikaem_na_knopku_OK"     File="lamp_flare.wav" Group="2" Volume="0.4" />
  <Sound Name="54_Proishodit_peremeschenie" File="panel_open.wav" Group="2" Volume="0.6" />
  <!-- the radar: a runner grabbed, the three components' hums, the ping for its chip -->
  <Sound Name="10_Klikaem_po_feideru" File="item_click.wav" Group="2" />
  <Sound Name="10_Loop_L"     File="radar_hum_l.wav" Group="2" Volume="0.3" Loop="1" />
  <Sound Name="10_Loop_M"     File="radar_hum_m.wav" Group="2" Volume="0.3" Loop="1" />
  <Sound Name="10_Loop_R"     File="radar_hum_r.wav" Group="2" Volume="0.3" Loop="1" />
  <Sound Name="10_Radar_ping" File="radar_ping.wav"  Group="2" Volume="0.5" />
  <!-- the symbol rings: a button pressed -->
  <Sound Name="54_Najimaem_na_knopku" File="item_click.wav" Group="2" />
  <!-- the linked wheels: a ring grabbed, a ring or wheel at rest, a wheel clicked -->
  <Sound Name="43_Klikaem_po_odnomu_iz_kolec" File="item_click.wav"  Group="2" />
  <Sound Name="43_Kolco_zafiksirovalos"       File="button_over.wav" Group="2" />
  <Sound Name="43_Klik_po_odnomu_iz_diskov"   File="item_click.wav"  Group="2" />
  <!-- the generator: the test button, the generator running, the slider and a knob grabbed -->
  <Sound Name="41_Klikaem_po_knopke"     File="item_click.wav"  Group="2" />
  <Sound Name="41_Vse_sobrano_pravilno"  File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <Sound Name="41_Beremsya_za_feider"    File="button_over.wav" Group="2" />
  <Sound Name="41_Beremsya_za_krutilku"  File="button_over.wav" Group="2" />
  <!-- the Workshop's rooms: the fuse box's sparks, the lift going down and up, the loft's cat,
       the magnet's hum, the clock ticking again -->
  <Sound Name="14_Iskry"             File="crackle.wav"    Group="2" Volume="0.4" />
  <Sound Name="16_Lift_opuskaetsya"  File="lift_down.wav"  Group="2" />
  <Sound Name="16_Lift_podnimaetsya" File="lift_up.wav"    Group="2" />
  <Sound Name="25_Kot"               File="cat_purr.wav"   Group="2" />
  <Sound Name="09_Magnit_gudit"      File="magnet_hum.wav" Group="2" />
  <Sound Name="17_Chasy_tikayut"     File="clock_tick.wav" Group="2" />
  <!-- the nested weights: a weight grabbed, a group stopped at a rail's end, a weight in the middle, all five there -->
  <Sound Name="47_Beremsya_za_gruzik"      File="item_click.wav"  Group="2" />
  <Sound Name="47_Gruzik_upersya"          File="crate_shut.wav"  Group="2" Volume="0.5" />
  <Sound Name="47_Gruzik_zafiksirovalsya"  File="button_over.wav" Group="2" />
  <Sound Name="47_Vse_sobrano_pravilno"    File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the wire board: a wire joined -->
  <Sound Name="09_Klikaem_po_vtoromu_provodu" File="item_click.wav" Group="2" />
  <!-- the three dials: a dial turned, a dial on its digit -->
  <Sound Name="19_Provorachivaem_krutilku" File="item_click.wav" Group="2" />
  <Sound Name="19_Krutilka_na_meste"       File="lamp_flare.wav" Group="2" Volume="0.4" />
  <!-- the two rows: a left button, a right button, a wrong order's buttons popping up -->
  <Sound Name="50_Najimaem_na_levuyu_knopku"  File="item_click.wav"  Group="2" />
  <Sound Name="50_Najimaem_na_pravuyu_knopku" File="item_click.wav"  Group="2" />
  <Sound Name="50_Knopki_otskakivayut"        File="button_over.wav" Group="2" />
  <!-- the symbol locks: a symbol button pressed -->
  <Sound Name="07_Vklyuchaem_simvol" File="item_click.wav" Group="2" />
  <Sound Name="44_Vklyuchaem_simvol" File="item_click.wav" Group="2" />
  <!-- the toggle panel: a switch pressed down, a switch springing back up -->
  <Sound Name="26_Nazhimaem_knopku"            File="item_click.wav"  Group="2" />
  <Sound Name="26_Knopka_otbrasyvaetsya_nazad" File="button_over.wav" Group="2" />
  <!-- the globes: a belt turned -->
  <Sound Name="42_Provorachivaem_poyas" File="button_over.wav" Group="2" />
  <!-- the harbour swap pictures: a piece selected, dropped, swapped, landed; the picture whole -->
  <Sound Name="45_Vydelyaem_1_pazl"       File="item_click.wav"  Group="2" />
  <Sound Name="45_Snimaem_vydelenie"      File="button_over.wav" Group="2" />
  <Sound Name="45_Vydelyaem_2_pazl"       File="item_click.wav"  Group="2" />
  <Sound Name="45_Pazly_zafiksirovalis"   File="crate_shut.wav"  Group="2" Volume="0.4" />
  <Sound Name="45_Vse_sobrano_pravilno"   File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the chip board: a chip selected, dropped, swapped, home; the board whole -->
  <Sound Name="17_Vydelyaem_mikroshemu"              File="item_click.wav"  Group="2" />
  <Sound Name="17_Snimaem_vydelenie_s_mikroshemy"    File="button_over.wav" Group="2" />
  <Sound Name="17_Klikaem_po_drugoi_mikrosheme"      File="item_click.wav"  Group="2" />
  <Sound Name="17_Mikroshema_stala_na_svoe_mesto"    File="receive_1.wav"   Group="2" Volume="0.5" />
  <Sound Name="17_Vse_sobrano_pravil'no"             File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the sea chart's blocks: a block selected, dropped, swapped; the chart whole -->
  <Sound Name="29_Vydelyaem_pervyi_blok"    File="item_click.wav"  Group="2" />
  <Sound Name="29_Sbrasyvaem_vydelenie"     File="button_over.wav" Group="2" />
  <Sound Name="29_Klikaem_po_vtoromu_bloku" File="item_click.wav"  Group="2" />
  <Sound Name="29_Vse_sobrano_pravilno_2"   File="lamp_flare.wav"  Group="2" Volume="0.6" />
  <!-- the jumper close-ups: a bar turned -->
  <Sound Name="28_Pereklyuchaem_polozhenie" File="item_click.wav" Group="2" />
  <!-- the sector ring: a pyramid put in, a sector clicked, a sector's turn ended -->
  <Sound Name="48_Vstavlyaem_piramidku"  File="crate_shut.wav"  Group="2" Volume="0.5" />
  <Sound Name="48_Klikaem_po_sektoru"    File="item_click.wav"  Group="2" />
  <Sound Name="48_Sektora_ustanovilis"   File="button_over.wav" Group="2" />
  <!-- the bolts close-up: a bolt set in its hole, the spanner screwing it home -->
  <Sound Name="09_Vstavlyaem_vint"            File="crate_shut.wav"  Group="2" Volume="0.5" />
  <Sound Name="09_Klyuchom_zakruchivaem_vint" File="bolt_screw.wav"  Group="2" Volume="0.5" />
</Sounds>
"""

SOUNDS_CE_XML = """<?xml version="1.0" encoding="utf-8"?>
<!-- The demo's second sound list (written by tools/make_sounds.py). -->
<Sounds Folder="DataLoc\\SoundsCE">
  <Sound Name="AS_Main_menu" File="harbour.wav" Group="2" Volume="0.5" Loop="1" />
  <Sound Name="Quay_sea"     File="harbour.wav" Group="2" Volume="0.6" Loop="1" />
  <Sound Name="AS_Nature"    File="harbour.wav" Group="2" Volume="0.4" Loop="1" />
  <Sound Name="Chaika_dal_01" File="gulls_far1.wav" Group="2" Volume="0.5" />
  <Sound Name="Chaika_dal_02" File="gulls_far2.wav" Group="2" Volume="0.5" />
  <Sound Name="Pier_rain"    File="rain.wav"       Group="2" Volume="0.5" Loop="1" />
</Sounds>
"""


def write_panel_sounds(sounds):
    """The game panel's clicks, slides and item sounds, the diary's page
    sounds, the tutorial pop-up's chime and the item pop-up's four
    "received" jingles."""
    write_wav(os.path.join(sounds, "panel_open.wav"), tone([196, 262], 0.05, 0.25))
    write_wav(os.path.join(sounds, "panel_close.wav"), tone([262, 196], 0.05, 0.25))
    write_wav(os.path.join(sounds, "info_box.wav"), tone([659, 880], 0.07))
    write_wav(os.path.join(sounds, "hint_up.wav"), tone([880, 1175, 1568], 0.05, 0.25))
    write_wav(os.path.join(sounds, "item_lands.wav"), tone([392, 523], 0.05))
    write_wav(os.path.join(sounds, "item_taken.wav"), tone([523, 659], 0.04))
    write_wav(os.path.join(sounds, "diary_open.wav"), tone([330, 0, 440], 0.05, 0.25))
    write_wav(os.path.join(sounds, "diary_close.wav"), tone([440, 0, 330], 0.05, 0.25))
    for i, notes in enumerate([[523, 659, 784], [587, 740, 880], [659, 784, 988], [523, 784, 1047]]):
        write_wav(os.path.join(sounds, "receive_%d.wav" % (i + 1)), tone(notes, 0.08))


def write_aid_sounds(sounds):
    """The hint's ready chime and its sparks, the collectible's jingle, and
    Tobin's three voice lines (a murmur at a speaking pitch, as long as
    each line of his dialog)."""
    write_wav(os.path.join(sounds, "hint_ready.wav"), tone([1319, 1568, 2093], 0.06, 0.25))
    write_wav(os.path.join(sounds, "hint_show.wav"), tone([784, 1047, 1319, 1568], 0.04, 0.25))
    write_wav(os.path.join(sounds, "collectible.wav"), tone([659, 831, 988, 1319], 0.07, 0.3))
    for i, (pitch, seconds) in enumerate([(180, 3.0), (200, 3.5), (170, 3.0)]):
        syllables = int(seconds / 0.15)
        notes = [pitch + (23 * k) % 60 if k % 4 != 3 else 0 for k in range(syllables)]
        write_wav(os.path.join(sounds, "tobin_%02d.wav" % (i + 1)), tone(notes, 0.15, 0.15, 0.03))


def rain(seconds=2.0):
    """Rain on the Sunken Pier: soft noise, a little darker than white,
    with the odd louder drop; the loop's ends meet at silence-free level."""
    state, low, samples = 12345, 0.0, []
    for i in range(int(RATE * seconds)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        white = state / 0x3FFFFFFF - 1.0
        low += 0.45 * (white - low)
        drop = 0.25 * white if state % 997 == 0 else 0.0
        samples.append(0.12 * low + drop)
    return samples


def write_street_sounds(sounds):
    """Harbour Street: the office door swinging open on its hinges, and the
    iron gate's lock clanking before it creaks open."""
    write_wav(os.path.join(sounds, "door_open.wav"), tone([330, 349, 370, 349, 311, 262], 0.07, 0.25))
    write_wav(os.path.join(sounds, "gate_open.wav"), tone([110, 0, 110, 0, 247, 262, 277, 262, 233], 0.07, 0.3))


def noise(seconds, seed, smooth):
    """Repeatable noise, low-passed by `smooth` (0..1: the higher, the darker)."""
    state, low, samples = seed, 0.0, []
    for _ in range(int(RATE * seconds)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        low = smooth * low + (1 - smooth) * (state / 0x3FFFFFFF - 1.0)
        samples.append(low)
    return samples


def write_storm_sounds(sounds):
    """The pier's thunder (a crack, then a rumble that rolls away) and the
    signal board's crackle of arcs (short sparks of noise)."""
    crack = noise(0.12, 777, 0.3)
    rumble = noise(2.2, 4242, 0.97)
    thunder = [0.9 * s * (1 - i / len(crack)) for i, s in enumerate(crack)]
    thunder += [4.0 * s * math.exp(-1.6 * i / RATE) * (0.7 + 0.3 * math.sin(2 * math.pi * 3 * i / RATE))
                for i, s in enumerate(rumble)]
    write_wav(os.path.join(sounds, "thunder.wav"), thunder)
    sparks = noise(0.18, 99, 0.1)
    write_wav(os.path.join(sounds, "crackle.wav"),
              [0.5 * s if (i // 300) % 3 != 1 else 0.0 for i, s in enumerate(sparks)])


def write_radar_sounds(sounds):
    """The radar's three hums (a low, a middle and a high drone, looped)
    and its ping while it waits for its chip."""
    for name, pitch in (("radar_hum_l.wav", 110), ("radar_hum_m.wav", 165), ("radar_hum_r.wav", 220)):
        write_wav(os.path.join(sounds, name), tone([pitch], 1.0, 0.2, 0.0))
    write_wav(os.path.join(sounds, "radar_ping.wav"), tone([1760, 0], 0.08, 0.25))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    demo = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    sounds = os.path.join(demo, "DataLoc", "Sounds")
    write_wav(os.path.join(sounds, "loading.wav"), tone([220, 0, 277, 0], 0.25, 0.2))
    write_wav(os.path.join(sounds, "window_open.wav"), tone([523, 784], 0.06))
    write_wav(os.path.join(sounds, "window_close.wav"), tone([784, 523], 0.06))
    write_wav(os.path.join(sounds, "menu_music.wav"), tone([262, 330, 392, 330, 294, 349, 440, 349], 0.25, 0.25))
    # The menu intro's sound: 18 seconds of slow notes, as long as "MM.ogv".
    write_wav(os.path.join(sounds, "menu_video.wav"),
              tone([196, 247, 294, 247, 220, 262, 330, 262, 196, 247, 294, 392], 1.5, 0.2, 0.3))
    # The main menu's buttons as the pointer comes over them.
    write_wav(os.path.join(sounds, "button_over.wav"), tone([880], 0.05, 0.2))
    write_wav(os.path.join(sounds, "button_over_play.wav"), tone([988, 1319], 0.04, 0.2))
    write_wav(os.path.join(sounds, "button_over_exit.wav"), tone([659], 0.05, 0.2))
    # The quay: its theme, the gull's cry and the crate that will not open.
    write_wav(os.path.join(sounds, "quay_theme.wav"), tone([294, 370, 440, 370, 330, 392, 494, 392], 0.3, 0.2))
    write_wav(os.path.join(sounds, "gull_cry.wav"), tone([1568, 1319, 1175], 0.08))
    write_wav(os.path.join(sounds, "crate_shut.wav"), tone([98, 0, 98], 0.05, 0.4))
    # Footsteps through a portal: two variants each way, played in turn.
    write_wav(os.path.join(sounds, "step_forward.wav"), tone([147, 0, 165, 0], 0.07, 0.3))
    write_wav(os.path.join(sounds, "step_forward2.wav"), tone([165, 0, 147, 0], 0.07, 0.3))
    write_wav(os.path.join(sounds, "step_backward.wav"), tone([131, 0, 123, 0], 0.07, 0.3))
    write_wav(os.path.join(sounds, "step_backward2.wav"), tone([123, 0, 131, 0], 0.07, 0.3))
    # Play: an item found or used, and a tip shown.
    write_wav(os.path.join(sounds, "item_click.wav"), tone([1047, 1568], 0.05, 0.3))
    write_wav(os.path.join(sounds, "tip_info.wav"), tone([659, 0, 659], 0.07, 0.25))
    # The clips: the intro's music, the lamp flaring up, and the final
    # clip's music and the chime under its closing texts.
    write_wav(os.path.join(sounds, "intro_music.wav"), tone([196, 262, 330, 294, 262], 1.0, 0.2, 0.2))
    write_wav(os.path.join(sounds, "lamp_flare.wav"), tone([392, 523, 659, 784], 0.12, 0.3))
    write_wav(os.path.join(sounds, "final_music.wav"), tone([262, 330, 392, 523, 392, 330], 1.5, 0.2, 0.3))
    write_wav(os.path.join(sounds, "final_text.wav"), tone([659, 0, 784, 0], 0.5, 0.15, 0.1))
    write_panel_sounds(sounds)
    # The map's brass device, the diary's pages and the encyclopedia's entry.
    write_wav(os.path.join(sounds, "map_open.wav"), tone([196, 247, 294, 392], 0.08))
    write_wav(os.path.join(sounds, "map_close.wav"), tone([392, 294, 247, 196], 0.08))
    write_wav(os.path.join(sounds, "map_hover.wav"), tone([880], 0.04, 0.2))
    write_wav(os.path.join(sounds, "diary_page.wav"), tone([1200, 900], 0.03, 0.2))
    write_wav(os.path.join(sounds, "entry_found.wav"), tone([523, 659, 784, 1047], 0.09))
    write_wav(os.path.join(sounds, "entry_close.wav"), tone([784, 523], 0.07))
    write_aid_sounds(sounds)
    write_street_sounds(sounds)
    write_storm_sounds(sounds)
    write_radar_sounds(sounds)
    # The Workshop: the lift's two-second rides, the cat, the magnet, the clock.
    write_wav(os.path.join(sounds, "lift_down.wav"), tone([220, 208, 196, 185, 175, 165, 156, 147], 0.25, 0.2, 0.05))
    write_wav(os.path.join(sounds, "lift_up.wav"), tone([147, 156, 165, 175, 185, 196, 208, 220], 0.25, 0.2, 0.05))
    write_wav(os.path.join(sounds, "cat_purr.wav"), tone([55, 0, 55, 0, 55], 0.12, 0.3, 0.03))
    write_wav(os.path.join(sounds, "magnet_hum.wav"), tone([100], 1.0, 0.2, 0.1))
    write_wav(os.path.join(sounds, "clock_tick.wav"), tone([2000, 0, 0, 0, 1500, 0, 0, 0], 0.06, 0.3))
    # The bolts close-up: the spanner's ratchet, a second of clicks.
    write_wav(os.path.join(sounds, "bolt_screw.wav"), tone([1200, 0, 1100, 0, 1200, 0, 1100, 0, 1000, 0], 0.1, 0.2))
    with open(os.path.join(sounds, "Sounds.xml"), "w", encoding="utf-8") as f:
        f.write(SOUNDS_XML)
    ce = os.path.join(demo, "DataLoc", "SoundsCE")
    # A low swell with a slow beat: waves in the harbour.
    swell = [0.15 * math.sin(2 * math.pi * 0.5 * i / RATE) * math.sin(2 * math.pi * 110 * i / RATE)
             for i in range(RATE * 2)]
    write_wav(os.path.join(ce, "harbour.wav"), swell)
    # Gulls far off over the water, cried at random by the quay.
    write_wav(os.path.join(ce, "gulls_far1.wav"), tone([1397, 1175], 0.07, 0.1))
    write_wav(os.path.join(ce, "gulls_far2.wav"), tone([1568, 1397, 1568], 0.06, 0.1))
    write_wav(os.path.join(ce, "rain.wav"), rain())
    with open(os.path.join(ce, "Sounds.xml"), "w", encoding="utf-8") as f:
        f.write(SOUNDS_CE_XML)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
