#!/usr/bin/env python3
"""Writes the demo's travel map, diary and encyclopedia entry window.

    python3 tools/make_map_diary.py [DEMODIR]

writes (default Demo):

- "Data/Interface/Map.xml": the map's form with its locations (the quay,
  the street, the Net Loft under it, the gallery and the bonus pier) and
  their neighbours with portals, and Greta's Workshop's rooms as places
  it does not show (tools/puzzles/workshop.py, map_places);
- "Data/Models/AMBR_MAP.qrnm" and ".qrnt": the brass device (two halves
  with handles, lights, glass and buttons), the chart, the markers with
  their locks, glows and signs, the check marks, the name plate and the
  triggers; "AMBR_mapCE.qrnm" and ".qrnt": the bonus chart and the pier;
- "Data/Interface/Dnevnik.xml" and "Data/Interface/Note/page_01.xml" to
  "page_03.xml": the diary and its notes;
- "Data/Models/AMBR_dnevnikZozuvaredu.qrnm" and ".qrnt": the encyclopedia's
  cell frame, its 18 pictures and the cells' triggers;
- "Data/Interface/DataWindow.xml" and "Data/Models/Zozuvaredu.qrnm": the
  entry window;
- "DataLoc/Text/journal.xml": the texts of groups "k_map", "k_dnevnik" and
  "k_zozuvaredu";
- the textures under "Data/Textures" (prefix "AMBR_map_", "AMBR_dnev_",
  "AMBR_zoz_").
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, write_png  # noqa: E402
import map_art  # noqa: E402
from puzzles.lock_answers import lock_answer  # noqa: E402
from puzzles.workshop import map_places  # noqa: E402

RS = "MT_TEXTURE_ALPHA_LOGO"

# Locations: name, marker centre (x, z), bonus, parent, neighbours, open action.
LOCATIONS = [
    ("Back_1", (-250, -150), 0, None, [("Back_3", "B1Back2")], "Back_1"),
    ("Back_3", (20, 10), 0, None, [("Back_1", "B3Back1"), ("Back_4", "B3Back4")], "Back_3"),
    ("Back_3_Hog", (-60, 150), 0, "Back_3", [("Back_3", "B3HogBack3")], "Back_3_Hog"),
    ("Back_4", (260, 190), 0, None, [("Back_3", "B4Back3")], "Back_4"),
    ("Back_12", (-200, 170), 1, None, [], "Back_12"),
]
NAMES = {
    "Back_1": "Amber Quay",
    "Back_3": "Harbour Street",
    "Back_3_Hog": "Net Loft",
    "Back_4": "Lighthouse Gallery",
    "Back_12": "Sunken Pier",
}


def clamp(v):
    return max(0, min(255, int(v)))


def noise(x, y, seed=0):
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFF) / 255.0


def disc(colour, rim=(40, 30, 20), soft=False):
    r, g, b = colour

    def pixel(x, y):
        d = math.hypot(x - 15.5, y - 15.5) / 15.5
        if soft:
            a = clamp(255 * max(0.0, 1.0 - d) ** 1.5)
            return (r, g, b, a)
        if d > 1.0:
            return (0, 0, 0, 0)
        if d > 0.8:
            return rim + (255,)
        shine = 1.0 + 0.35 * max(0.0, 1.0 - math.hypot(x - 11, y - 10) / 9)
        return (clamp(r * shine), clamp(g * shine), clamp(b * shine), 255)
    return pixel


def write_textures(tex):
    def png(name, w, h, pixel):
        write_png(os.path.join(tex, name), w, h, pixel)

    # The charts at the size the form shows them (map_art.py).
    for name, chart in (("AMBR_map_chart.png", map_art.paint_chart(LOCATIONS, NAMES)),
                        ("AMBR_map_chart_bonus.png", map_art.paint_bonus_chart(LOCATIONS, NAMES))):
        png(name, chart.width, chart.height, chart.pixel)

    def brass(x, y):
        g = 0.7 + 0.3 * math.sin(x / 6.0) * 0.5 + 0.15 * noise(x, y, 9)
        rivet = (x % 32 in (4, 5) and y % 32 in (4, 5))
        if rivet:
            return (90, 60, 20, 255)
        return (clamp(190 * g), clamp(140 * g), clamp(60 * g), 255)
    png("AMBR_map_brass.png", 64, 64, brass)

    def backdrop(x, y):
        # The device's wood round the chart, as its sides: the band over the
        # chart's top edge reads as the frame, not as a black strip.
        g = 0.55 + 0.12 * math.sin(x / 5.0) + 0.12 * noise(x, y, 11)
        return (clamp(180 * g), clamp(128 * g), clamp(58 * g), 255)
    png("AMBR_map_backdrop.png", 64, 64, backdrop)

    def compass(x, y):
        cx, cy = x - 31.5, y - 31.5
        d = math.hypot(cx, cy)
        if 28 < d < 31:
            return (90, 60, 30, 220)
        if abs(cx) < 2 and d < 28 or abs(cy) < 2 and d < 28:
            return (120, 40, 30, 220)
        return (0, 0, 0, 0)
    png("AMBR_map_compass.png", 64, 64, compass)
    png("AMBR_map_marker.png", 32, 32, disc((200, 90, 40)))
    png("AMBR_map_marker_loft.png", 32, 32, disc((150, 110, 60)))
    png("AMBR_map_marker_bonus.png", 32, 32, disc((70, 120, 170)))

    def lock(x, y):
        if 8 <= x < 24 and 14 <= y < 30:
            return (60, 60, 70, 255) if not (14 <= x < 18 and 18 <= y < 25) else (10, 10, 10, 255)
        if 10 <= x < 22 and 4 <= y < 14 and not (13 <= x < 19 and 7 <= y < 14):
            return (120, 120, 130, 255)
        return (0, 0, 0, 0)
    png("AMBR_map_lock.png", 32, 32, lock)
    png("AMBR_map_glow_work.png", 32, 32, disc((255, 220, 80), soft=True))
    png("AMBR_map_glow_here.png", 32, 32, disc((120, 220, 255), soft=True))

    def exclamation(x, y):
        if 12 <= x < 20 and (4 <= y < 20 or 23 <= y < 29):
            return (220, 30, 20, 255)
        return (0, 0, 0, 0)
    png("AMBR_map_sign_work.png", 32, 32, exclamation)

    def feet(x, y):
        for cx, cy in ((11, 12), (21, 20)):
            if ((x - cx) / 4.0) ** 2 + ((y - cy) / 7.0) ** 2 < 1:
                return (30, 60, 140, 255)
        return (0, 0, 0, 0)
    png("AMBR_map_sign_here.png", 32, 32, feet)

    def tick(x, y):
        on = abs(y - (30 - x)) < 3 and x > 12 or abs(y - (x + 4)) < 3 and x <= 14 and y > 14
        return (40, 150, 40, 255) if on else (0, 0, 0, 0)
    png("AMBR_map_tick.png", 32, 32, tick)
    png("AMBR_map_flashka.png", 32, 32, disc((255, 170, 40), rim=(120, 60, 10)))
    png("AMBR_map_plate.png", 4, 4, lambda x, y: (60, 40, 25, 235))
    png("AMBR_map_plate_end.png", 8, 16, lambda x, y: (170, 125, 55, 255))
    png("AMBR_map_light_red.png", 32, 32, disc((230, 40, 30)))
    png("AMBR_map_light_blue.png", 32, 32, disc((60, 140, 255)))
    png("AMBR_map_light_yellow.png", 32, 32, disc((255, 220, 90)))

    def glass(x, y):
        wave = abs(y - 16 - 8 * math.sin(x / 5.0)) < 1.5
        return (80, 255, 120, 255) if wave else (20, 50, 40, 220)
    png("AMBR_map_glass.png", 64, 32, glass)

    def handle(x, y):
        if 4 <= x < 12:
            return (80, 55, 20, 255)
        return (0, 0, 0, 0)
    png("AMBR_map_handle.png", 16, 64, handle)

    # The encyclopedia: the cell frame and 18 pictures (the first the amber shell).
    def frame(x, y):
        edge = min(x, y, 63 - x, 63 - y)
        return (170, 125, 55, 255) if edge < 4 else (0, 0, 0, 0)
    png("AMBR_zoz_cell.png", 64, 64, frame)
    for n in range(1, 19):
        png("AMBR_zoz_entry_%02d.png" % n, 64, 64, entry_picture(n))
    png("AMBR_zoz_inside.png", 4, 4, lambda x, y: (30, 36, 44, 245))
    png("AMBR_zoz_bar.png", 64, 8, lambda x, y: (clamp(190 - 10 * abs(y - 4)), clamp(140 - 8 * abs(y - 4)), 60, 255))
    png("AMBR_zoz_lamps.png", 64, 8, lambda x, y: (255, 220, 90, 255) if x % 8 in (3, 4) and 2 <= y < 6 else (0, 0, 0, 0))
    png("AMBR_zoz_stripes.png", 64, 64, lambda x, y: (120, 200, 255, 60) if (x + y) % 16 < 2 else (0, 0, 0, 0))


def entry_picture(n):
    hue = [(230, 150, 40), (120, 170, 200), (160, 120, 90), (90, 160, 110), (200, 110, 140), (170, 170, 80)][(n - 1) % 6]

    def pixel(x, y):
        if n == 1:
            # The amber shell: a spiral of warm bands.
            cx, cy = x - 31.5, y - 33.5
            d = math.hypot(cx, cy)
            if d > 26:
                return (30, 24, 18, 255)
            a = math.atan2(cy, cx)
            band = (d / 4.0 + a / math.pi) % 2 < 1
            k = 1.0 - d / 40.0
            base = (250, 170, 50) if band else (200, 110, 30)
            return (clamp(base[0] * k + 40), clamp(base[1] * k + 20), clamp(base[2] * k), 255)
        d = math.hypot(x - 31.5, y - 31.5)
        if d < 20 - (n % 4) * 2:
            return hue + (255,)
        return (30, 24, 18, 255)
    return pixel


def tex_material(b, name, texture):
    return b.material(name, texture=texture, render_setting=RS)


def write_map_models(models):
    b = Builder()
    t = Builder()
    m = lambda name, tex: tex_material(b, name, tex)
    b.model("Map_back", [b.quad(-512, -384, 512, 384, y=100, material=m("backdrop", "AMBR_map_backdrop.png"))])
    b.model("S_karta_back", [b.quad(-440, -300, 440, 330, y=110, material=m("chart", "AMBR_map_chart.png"))])
    b.model("S_znachki", [b.quad(-60, -60, 60, 60, y=115, material=m("compass", "AMBR_map_compass.png"))],
            translation=(320, 0, -195))  # clear of the right-hand frame and the legend
    tick = m("tick", "AMBR_map_tick.png")
    b.model("Galka_lokaciya", [b.quad(-14, -14, 14, 14, y=150, material=tick)], translation=(-380, 0, -250))
    b.model("Galka_flashka", [b.quad(-14, -14, 14, 14, y=150, material=tick)], translation=(-380, 0, -285))
    t.model("Galka_lokaciya_T", [t.quad(-16, -16, 16, 16)], translation=(-380, 0, -250))
    t.model("Galka_flashka_T", [t.quad(-16, -16, 16, 16)], translation=(-380, 0, -285))
    b.model("Flashka", [b.quad(-10, -10, 10, 10, y=160, material=m("flashka", "AMBR_map_flashka.png"))])
    # The name plate: a long back cut to the label's width by the two masks,
    # and two brass ends.
    plate = m("plate", "AMBR_map_plate.png")
    end = m("plate_end", "AMBR_map_plate_end.png")
    b.model("Lokaciya_name_back", [b.quad(-400, -14, 400, 14, y=300, material=plate)])
    b.model("Alpha_sprava", [b.quad(0, -20, 800, 20, y=300, material=b.material("mask_r"))])
    b.model("Alpha_sleva", [b.quad(-800, -20, 0, 20, y=300, material=b.material("mask_l"))])
    b.model("Lokaciya_name_right", [b.quad(-4, -16, 4, 16, y=300, material=end)])
    b.model("Lokaciya_name_left", [b.quad(-4, -16, 4, 16, y=300, material=end)])

    # The device: two brass halves closed over the chart; opened, their
    # inner edges stay at the sides of the screen with handles and lights.
    brass = m("brass", "AMBR_map_brass.png")
    b.model("S_ruchkaLeft", [b.quad(-512, -384, 0, 384, y=400, material=brass),
                             b.quad(-60, -60, -44, 60, y=405, material=m("handle_l", "AMBR_map_handle.png"))])
    b.model("S_ruchkaRight", [b.quad(0, -384, 512, 384, y=400, material=brass),
                              b.quad(44, -60, 60, 60, y=405, material=m("handle_r", "AMBR_map_handle.png"))])
    b.model("Alpha_slevaRuchka", [b.quad(-512, -384, 0, 384, y=390, material=b.material("mask_hl"))])
    b.model("Alpha_spravaRuchka", [b.quad(0, -384, 512, 384, y=390, material=b.material("mask_hr"))])
    red = m("red", "AMBR_map_light_red.png")
    blue = m("blue", "AMBR_map_light_blue.png")
    yellow = m("yellow", "AMBR_map_light_yellow.png")
    for side, sx in (("Sleva", -1), ("Sprava", 1)):
        x = sx * 50
        b.model("S_knopkiRed" + side, [b.quad(-9, -9, 9, 9, y=410, material=red)], translation=(x, 0, -120))
        b.model("S_lightVerh%s_01" % side, [b.quad(-10, -10, 10, 10, y=410, material=yellow)], translation=(x, 0, 300))
        b.model("S_lightVerh%s_02" % side, [b.quad(-10, -10, 10, 10, y=410, material=yellow)], translation=(x, 0, 270))
        for k in range(1, 5):
            b.model("S_lightBlue%s_%02d" % (side, k), [b.quad(-8, -8, 8, 8, y=410, material=blue)],
                    translation=(x, 0, 200 - 30 * k))
        b.model("S_lightRed" + side, [b.quad(-10, -10, 10, 10, y=410, material=red)], translation=(x, 0, -300))
    b.model("S_stekloDiagramma", [b.quad(-40, -20, 40, 20, y=410, material=m("glass", "AMBR_map_glass.png"))],
            translation=(-70, 0, -200))

    def location_parts(builder, trig, name, x, z, marker_tex):
        mk = lambda n, tex: tex_material(builder, n, tex)
        builder.model(name, [builder.quad(-18, -18, 18, 18, y=130, material=mk(name + "_m", marker_tex))],
                      translation=(x, 0, z))
        builder.model(name + "_zamok", [builder.quad(-16, -16, 16, 16, y=131, material=mk(name + "_l", "AMBR_map_lock.png"))],
                      translation=(x, 0, z))
        builder.model(name + "_ef1", [builder.quad(-36, -36, 36, 36, y=125, material=mk(name + "_g1", "AMBR_map_glow_work.png"))],
                      translation=(x, 0, z))
        builder.model(name + "_ef2", [builder.quad(-36, -36, 36, 36, y=125, material=mk(name + "_g2", "AMBR_map_glow_here.png"))],
                      translation=(x, 0, z))
        builder.model(name + "_vosklznak", [builder.quad(-12, -12, 12, 12, y=140, material=mk(name + "_w", "AMBR_map_sign_work.png"))],
                      translation=(x + 24, 0, z + 24))
        builder.model(name + "_nogiBack", [builder.quad(-12, -12, 12, 12, y=140, material=mk(name + "_h", "AMBR_map_sign_here.png"))],
                      translation=(x - 24, 0, z + 24))
        trig.model(name + "_T", [trig.quad(-24, -24, 24, 24)], translation=(x, 0, z))

    cb = Builder()
    ct = Builder()
    cb.model("S_karta_back", [cb.quad(-440, -300, 440, 330, y=110, material=tex_material(cb, "chart", "AMBR_map_chart_bonus.png"))])
    cb.model("S_znachki", [cb.quad(-60, -60, 60, 60, y=115, material=tex_material(cb, "compass", "AMBR_map_compass.png"))],
             translation=(320, 0, -195))  # clear of the right-hand frame and the legend
    for name, (x, z), bonus, parent, _, _ in LOCATIONS:
        if bonus:
            location_parts(cb, ct, name, x, z, "AMBR_map_marker_bonus.png")
        else:
            location_parts(b, t, name, x, z, "AMBR_map_marker_loft.png" if parent else "AMBR_map_marker.png")
    os.makedirs(models, exist_ok=True)
    b.save_binary(os.path.join(models, "AMBR_MAP.qrnm"))
    t.save_binary(os.path.join(models, "AMBR_MAP.qrnt"))
    cb.save_binary(os.path.join(models, "AMBR_mapCE.qrnm"))
    ct.save_binary(os.path.join(models, "AMBR_mapCE.qrnt"))


def write_map_form(interface):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- The travel map (written by tools/make_map_diary.py). The device and',
             '     the markers are models of AMBR_MAP.qrnm; a Level element is one',
             '     location: its scene is Data\\Level\\ + Name + .xml, a click runs the',
             '     action "a_open_back_" + AtionBackOpen. -->',
             '<Form Name="Map" GroupText="k_map">',
             '  <Button Name="BClose" X="960" Y="20" Width="44" Height="44" Text="X" Color="0xFF6B2F2F" '
             'ColorOver="0xFF8F3F3F" ColorPressed="0xFF4B1F1F" SoundClick="I_Click"/>',
             '  <Label Name="LLocation" X="0" Y="0" Width="300" Height="28" Align="Center" ColorText="0xFFFFE6A0"/>',
             '  <Label Name="L_tekushayaLokaciya" X="154" Y="619" Width="260" Height="26" NameText="t_legend_work" '
             'ColorText="0xFF3A2A18" FontScale="0.8"/>',
             '  <Label Name="L_LokaciyaDeistviya" X="154" Y="654" Width="260" Height="26" NameText="t_legend_morph" '
             'ColorText="0xFF3A2A18" FontScale="0.8"/>']
    for name, _, bonus, parent, neighbours, action in LOCATIONS:
        lines.append('  <Level Name="%s" AtionBackOpen="%s">' % (name, action))
        if bonus:
            lines.append('    <Bonus Value="1"/>')
        if parent:
            lines.append('    <ParentBack Name="%s"/>' % parent)
        for other, portal in neighbours:
            lines.append('    <Sosed Name="%s" Portal="%s"/>' % (other, portal))
        lines.append('  </Level>')
    # Greta's Workshop's rooms and the mini-games that wait for items from
    # them: places of the bonus game on no chart, steps of the hint's routes
    # only.
    for name, parent, neighbours in map_places():
        lines.append('  <Level Name="%s">' % name)
        lines.append('    <Bonus Value="1"/>')
        lines.append('    <InMap Value="0"/>')
        if parent:
            lines.append('    <ParentBack Name="%s"/>' % parent)
        for other, portal in neighbours:
            lines.append('    <Sosed Name="%s" Portal="%s"/>' % (other, portal))
        lines.append('  </Level>')
    lines.append('</Form>')
    with open(os.path.join(interface, "Map.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_diary(interface, models):
    button = ('Color="0xFF5A3A20" ColorOver="0xFF7A5030" ColorPressed="0xFF3A2410" '
              'ColorDisable="0x405A3A20" ColorTextDisable="0x40FFFFFF" SoundClick="I_Click"')
    form = f'''<?xml version="1.0" encoding="utf-8"?>
<!-- The diary and its encyclopedia (written by tools/make_map_diary.py).
     Notes are forms of their own (Note\\<name>.xml), drawn on the left page
     and moved 445 to the right for the right page. -->
<Form Name="Dnevnik" GroupText="k_dnevnik">
  <Rect Name="BFon" X="60" Y="70" Width="904" Height="600" Color="0xFFEDE0C0"/>
  <Rect Name="S_mebelButtonClose" X="500" Y="70" Width="24" Height="600" Color="0x405A3A22"/>
  <Button Name="BClose" X="910" Y="80" Width="44" Height="44" Text="X" {button}/>
  <Button Name="BZozuvaredu" X="422" Y="616" Width="180" Height="44" NameText="t_encyclopedia" {button}/>
  <Label Name="L_zozuvaredu" X="422" Y="592" Width="180" Height="22" Align="Center" NameText="t_found" ColorText="0xFF5A3A22"/>
  <Label Name="LPageLeft" X="240" Y="620" Width="80" Height="28" Align="Center" ColorText="0xFF5A3A22"/>
  <Label Name="LPageRight" X="700" Y="620" Width="80" Height="28" Align="Center" ColorText="0xFF5A3A22"/>
  <Button Name="BLeft" X="90" Y="614" Width="60" Height="40" Text="&lt;" {button}/>
  <Button Name="BRight" X="870" Y="614" Width="60" Height="40" Text="&gt;" {button}/>
  <Rect Name="DnevnikZozuvaredu_back" X="60" Y="70" Width="904" Height="600" Color="0xFF2A2620"/>
  <Button Name="B_zozuvareduClose" X="920" Y="76" Width="40" Height="40" Text="X" {button}/>
  <Button Name="B_dnevnik" X="80" Y="612" Width="180" Height="44" NameText="t_back_to_diary" {button}/>
  <Label Name="L_dnevnik" X="80" Y="88" Width="864" Height="34" Align="Center" NameText="t_encyclopedia" ColorText="0xFFFFE6A0" FontScale="1.3"/>
</Form>
'''
    with open(os.path.join(interface, "Dnevnik.xml"), "w", encoding="utf-8") as f:
        f.write(form)
    notes = os.path.join(interface, "Note")
    os.makedirs(notes, exist_ok=True)
    for n in range(1, 4):
        note = f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Diary note {n} (written by tools/make_map_diary.py): a left page. -->
<Form Name="page_{n:02d}" GroupText="k_dnevnik">
  <Label Name="Title" X="100" Y="110" Width="380" Height="34" NameText="t_page_{n:02d}_title" ColorText="0xFF5A2A10" FontScale="1.2"/>
  <Label Name="Text" X="100" Y="160" Width="380" Height="160" Wrap="1" NameText="t_page_{n:02d}_text" ColorText="0xFF2A2018"/>
</Form>
'''
        with open(os.path.join(notes, "page_%02d.xml" % n), "w", encoding="utf-8") as f:
            f.write(note)

    # Encyclopedia: a 6 x 3 grid of cells on the spread.
    b = Builder()
    t = Builder()
    b.model("S_yacheyka", [b.quad(-56, -56, 56, 56, y=610, material=tex_material(b, "cell", "AMBR_zoz_cell.png"))])
    for n in range(1, 19):
        b.model("S_imageFound_%02d" % n,
                [b.quad(-50, -50, 50, 50, y=600, material=tex_material(b, "entry%d" % n, "AMBR_zoz_entry_%02d.png" % n))])
        i = n - 1
        x, z = -350 + (i % 6) * 140, 170 - (i // 6) * 140
        t.model("Yacheyka_%02d_T" % n, [t.quad(-56, -56, 56, 56)], translation=(x, 0, z))
    b.save_binary(os.path.join(models, "AMBR_dnevnikZozuvaredu.qrnm"))
    t.save_binary(os.path.join(models, "AMBR_dnevnikZozuvaredu.qrnt"))


def write_entry_window(interface, models):
    form = '''<?xml version="1.0" encoding="utf-8"?>
<!-- The encyclopedia's entry window (written by tools/make_map_diary.py);
     its frame is Zozuvaredu.qrnm, title and text come from "k_zozuvaredu". -->
<Form Name="DataWindow" GroupText="k_zozuvaredu">
  <Label Name="Title" X="482" Y="196" Width="300" Height="34" ColorText="0xFFFFE6A0" FontScale="1.2"/>
  <Label Name="Text" X="482" Y="240" Width="300" Height="300" Wrap="1" ColorText="0xFFE0E8F0"/>
  <Button Name="BClose" X="730" Y="168" Width="40" Height="40" Text="X" Color="0xFF6B2F2F" ColorOver="0xFF8F3F3F" ColorPressed="0xFF4B1F1F" SoundClick="I_Click"/>
</Form>
'''
    with open(os.path.join(interface, "DataWindow.xml"), "w", encoding="utf-8") as f:
        f.write(form)
    b = Builder()
    m = lambda name, tex: tex_material(b, name, tex)
    bar = m("bar", "AMBR_zoz_bar.png")
    lamps = m("lamps", "AMBR_zoz_lamps.png")
    b.model("S_vnutryanka", [b.quad(-300, -223, 300, 223, material=m("inside", "AMBR_zoz_inside.png"))])
    b.model("A_poloskiMigaut", [b.quad(-300, -223, 300, 223, material=m("stripes", "AMBR_zoz_stripes.png"))])
    # The top half rests at +223 and the bottom at -223 from their origins:
    # closed, both lie on the centre line.
    b.model("S_plankaSverhu", [b.quad(-320, 213, 320, 243, material=bar)])
    b.model("S_plankaSnizu", [b.quad(-320, -243, 320, -213, material=bar)])
    b.model("A_lampochkiSverhuMigaut", [b.quad(-300, 220, 300, 236, y=2, material=lamps)])
    b.model("A_lampochkiSnizuMigaut", [b.quad(-300, -236, 300, -220, y=2, material=lamps)])
    b.model("Alpha_sverhu", [b.quad(-330, 213, 330, 700, material=b.material("mask_top"))])
    b.model("Alpha_snizu", [b.quad(-330, -700, 330, -213, material=b.material("mask_bottom"))])
    b.model("S_image_01", [b.quad(-120, -120, 120, 120, material=m("shell", "AMBR_zoz_entry_01.png"))],
            translation=(-170, 830, 0))
    b.save_binary(os.path.join(models, "Zozuvaredu.qrnm"))


TEXTS = '''<?xml version="1.0" encoding="utf-8"?>
<!-- The map's, the diary's and the encyclopedia's texts (written by
     tools/make_map_diary.py). -->
<Texts>
  <Group Name="k_map">
{map}
    <Text Key="t_legend_work">Places with something to do</Text>
    <Text Key="t_legend_morph">Hidden amber</Text>
  </Group>
  <Group Name="k_dnevnik">
    <Text Key="t_encyclopedia">Encyclopedia</Text>
    <Text Key="t_found">Amber found</Text>
    <Text Key="t_back_to_diary">Back to the diary</Text>
    <Text Key="t_page_01_title">Tobin's errand</Text>
    <Text Key="t_page_01_text">The harbour-master needs the lighthouse lit before the amber fleet comes home. The lamp wants a funnel, oil, a new wick and the keys to the gallery.</Text>
    <Text Key="t_page_02_title">Greta's note</Text>
    <Text Key="t_page_02_text">"The strongbox in the office keeps the lighthouse key. Its code is {code}. Do not lose it! - Greta"</Text>
    <Text Key="t_page_03_title">The fleet</Text>
    <Text Key="t_page_03_text">Through the spyglass: the amber fleet, sails dark against the dusk, waiting for the light to guide them in.</Text>
  </Group>
  <Group Name="k_zozuvaredu">
    <Text Key="t_Title_01">Amber shell</Text>
    <Text Key="t_Text_01">A sea shell turned to amber, found on the gallery of the lighthouse. Harbour folk say such shells bring the fleet home.</Text>
  </Group>
</Texts>
'''


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    demo = argv[1] if len(argv) > 1 else os.path.join(root, "Demo")
    interface = os.path.join(demo, "Data", "Interface")
    models = os.path.join(demo, "Data", "Models")
    os.makedirs(interface, exist_ok=True)
    os.makedirs(models, exist_ok=True)
    write_textures(os.path.join(demo, "Data", "Textures"))
    write_map_models(models)
    write_map_form(interface)
    write_diary(interface, models)
    write_entry_window(interface, models)
    names = "\n".join('    <Text Key="%s">%s</Text>' % (k, v) for k, v in NAMES.items())
    with open(os.path.join(demo, "DataLoc", "Text", "journal.xml"), "w", encoding="utf-8") as f:
        f.write(TEXTS.format(map=names, code="-".join(str(d) for d in lock_answer("kKeypadCode"))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
