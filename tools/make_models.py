#!/usr/bin/env python3
"""Writes the engine's model files (glTF 2.0 under the names .qrnm, .qrnt and
.qrnP, as JSON with an embedded buffer or as binary glTF).

    python3 tools/make_models.py fixtures [OUTDIR]
    python3 tools/make_models.py render [OUTDIR]

write the model-test fixtures (default Tests/Models/fixtures) and the
render-test fixtures with their pictures (default Tests/Render/fixtures).

    python3 tools/make_models.py demo [DEMODIR]

    python3 tools/make_models.py quay [DEMODIR]
    python3 tools/make_models.py items [DEMODIR]
    python3 tools/make_models.py street [DEMODIR]
    python3 tools/make_models.py hidden [DEMODIR]
    python3 tools/make_models.py item-fixtures [DIR]
    python3 tools/make_models.py motion-fixtures [DIR]
    python3 tools/make_models.py peer-source [DIR]
    python3 tools/make_models.py roliki [DEMODIR]

"street" writes Harbour Street with its notice board and strongbox
close-ups. "quay" writes Amber Quay ("Data/Level/Back_1.qrnm" and ".qrnt") and its tackle
crate close-up ("Data/Regions/Back_1_reg_1.qrnm" and ".qrnt"); their
textures come from tools/make_pictures.py quay. "roliki" writes the clip
overlay's and the final clip's models with their pictures.

    python3 tools/make_models.py demo [DEMODIR]

writes the demo's models (default Demo): the loading screen's
"Data/Models/AMBR_startscreen.qrnm" (its textures come from
tools/make_pictures.py loading) and the full-screen frame
"Data/Models/obrezka_screen.qrnm". The models are made with the Builder of
tools/asset_lib.py, the part to reuse for demo content: add models made of
quads, triangles or points, give them materials and placements, and save:
the demo's files as binary glTF (save_binary), test fixtures as JSON text
(save_json) so that they read by hand.

Coordinates are the engine's: x right, y up out of the top-down picture
(depth), z up the screen. See docs/formats.md, "Models, hit meshes and point models".
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_lib import Builder, layered_scene, png_bytes, textured_material, write_png  # noqa: E402
from make_animations import tobin_parts  # noqa: E402
from make_loft import write_loft  # noqa: E402
from make_scene_effects import (board_effect_models, gallery_effect_lights,  # noqa: E402
                                quay_effect_models, street_effect_models)
import panel_art  # noqa: E402
from puzzles.common import WAY_BACK_AT, WAY_BACK_HALF, WAY_BACK_SIGN, WAY_BACK_SIGN_HALF  # noqa: E402
from ttf_text import SANS_BOLD, outlined  # noqa: E402


def write_fixtures(out):
    os.makedirs(out, exist_ok=True)

    # Drawn models: placements, a group, materials, two parts, a marker.
    b = Builder()
    back = b.material("back", texture="Back_01.jpg", render_setting="MT_TEXTURE")
    key = b.material("key", diffuse=(1.0, 0.5, 0.25, 1.0), emissive=(0.1, 0.2, 0.3),
                     ambient=(0.2, 0.3, 0.4, 1.0), specular=(0.5, 0.5, 0.5, 1.0), power=12.0,
                     render_setting="MT_TEXTURE_ALPHA_SMOOTH_OVERLAY",
                     stages=["Key.tga", "Key_glow.tga"])
    plain = b.material("plain", diffuse=(0.0, 1.0, 0.0, 0.5))
    b.model("S_back", [b.quad(-512, -384, 512, 384, material=back)])
    b.model("F_Key", [b.quad(-20, -10, 20, 10, material=key)], translation=(100, 5, -50))
    b.model("K_Key_01", [b.quad(-5, -5, 5, 5)], translation=(-100, 0, 30))
    group = b.model("Group", translation=(10, 0, 20), rotation_y=90)
    b.model("Child_part", [b.quad(-1, -1, 1, 1)], translation=(1, 0, 0), parent=group)
    b.model("Two_parts", [b.quad(0, 0, 10, 10, material=key), b.quad(20, 0, 30, 10, y=2, material=plain)],
            translation=(0, 0, 200))
    b.model("Marker", translation=(7, 8, 9))
    b.save_json(os.path.join(out, "scene.qrnm"))
    # The same content in the binary form: both must load alike.
    b.save_binary(os.path.join(out, "scene_binary.qrnm"))

    # Hit meshes, written as binary glTF.
    b = Builder()
    b.model("Trigger_T", [b.quad(-50, -50, 50, 50)], translation=(200, 0, 100))
    b.model("Stair_T", [b.quad(-50, -50, 50, 50, y=0), b.quad(0, -50, 50, 50, y=10)],
            translation=(-200, 0, -100))
    b.model("Object_place_T", translation=(300, 0, -200))
    b.save_binary(os.path.join(out, "scene.qrnt"))

    # Point models of the drawn models' file.
    b = Builder()
    b.model("PSpline", [b.points([(0, 0, 0), (100, 0, 0), (100, 0, 100), (0, 10, 100), (-50, 0, 0)])],
            translation=(10, 0, 0))
    b.model("PBliki", [b.points([(1, 2, 3), (4, 5, 6), (7, 8, 9)])])
    b.save_json(os.path.join(out, "scene.qrnP"))

    # A usable file with one broken part: an index past the last vertex.
    b = Builder()
    good = b.quad(0, 0, 1, 1)
    bad = b.triangles([(0, 0, 0), (1, 0, 0), (0, 0, 1)], [0, 1, 7])
    b.model("Broken_part", [bad, good])
    b.model("Whole", [b.quad(0, 0, 2, 2)])
    b.save_json(os.path.join(out, "bad_part.qrnm"))

    with open(os.path.join(out, "broken.qrnm"), "w", encoding="utf-8") as f:
        f.write('{ "asset": { "version": "2.0" }, "nodes": [ \n')


def write_peer_source(out):
    """The model the peer-written fixtures start from (Tests/Models/fixtures/
    peer/README.md says how the other writer made them): two embedded
    pictures, a board placed off the origin, a turned and scaled group
    holding an off-centre lid of two parts, and a marker. Written both ways:
    source.glb (buffer views) and source.gltf (data URIs)."""
    os.makedirs(out, exist_ok=True)
    b = Builder()
    stripes = b.embedded_image(png_bytes(8, 4, lambda x, y: (255 * (x % 2), 64 * y, 128, 255)))
    dots = b.embedded_image(png_bytes(4, 4, lambda x, y: (40 * x, 200, 60 * y, 128 + 32 * x)))
    striped = b.material("striped", image=stripes, render_setting="MT_TEXTURE_ALPHA")
    dotted = b.material("dotted", diffuse=(1.0, 0.5, 0.5, 1.0), image=dots)
    plain = b.material("plain", diffuse=(0.2, 0.4, 0.6, 1.0))
    b.model("S_board", [b.quad(-100, -50, 100, 50, material=striped)], translation=(-200, 0, 100))
    crate = b.model("Crate", translation=(150, 10, -80), rotation_y=90, scale=(2, 2, 2))
    ridge = b.triangles([(30, 5, 0), (50, 15, 10), (30, 5, 20), (70, 5, 10)], [0, 1, 2, 1, 3, 2], plain,
                        uvs=[(0.0, 0.0), (0.5, 0.25), (0.0, 1.0), (1.0, 0.5)],
                        normals=[(0.0, 1.0, 0.0), (-0.6, 0.8, 0.0), (0.0, 1.0, 0.0), (0.6, 0.8, 0.0)])
    b.model("Crate_lid", [b.quad(0, 0, 40, 20, y=5, material=dotted), ridge], translation=(10, 0, 5), parent=crate)
    b.model("Object_place_T", translation=(0, 0, -300))
    b.save_binary(os.path.join(out, "source.glb"))
    b.save_json(os.path.join(out, "source.gltf"))


def write_motion_fixtures(out):
    """The motion effects' test models ("motion.qrnm"): a tree of upright
    branches (two roots; "Trunk" carries "Bough" carrying "Twig", and
    "Bough_2"), pennants whose names give their sway, a buoy, a reflection
    hanging below its origin (a strip of rows from z = 0 down to z = -100)
    and a flat one (no height)."""
    os.makedirs(out, exist_ok=True)
    b = Builder()
    b.model("Trunk", [b.quad(-5, 0, 5, 100)], translation=(0, 10, 0))
    b.model("Bough", [b.quad(-2, 0, 2, 40)], translation=(0, 11, 60))
    b.model("Twig", [b.quad(-1, 0, 1, 20)], translation=(-10, 12, 90))
    b.model("Bough_2", [b.quad(-2, 0, 2, 30)], translation=(0, 10, 40))
    b.model("Bush", [b.quad(-30, 0, 30, 20)], translation=(100, 5, 0))
    b.model("Marker_only", translation=(5, 5, 5))
    for name in ("Flag_a_12", "Flag_b", "Flag_c_x"):
        b.model(name, [b.quad(0, -10, 40, 10)], translation=(-200, 20, 100))
    b.model("Buoy", [b.quad(-10, -10, 10, 10)], translation=(50, 30, -40))
    rows = 5
    positions = [(x, 0.0, -100.0 * r / (rows - 1)) for r in range(rows) for x in (-10.0, 10.0)]
    indices = []
    for r in range(rows - 1):
        indices += [2 * r, 2 * r + 1, 2 * r + 3, 2 * r, 2 * r + 3, 2 * r + 2]
    b.model("Reflection", [b.triangles(positions, indices)], translation=(50, 29, -60))
    b.model("Flat", [b.triangles([(-10, 0, 0), (10, 0, 0), (10, 5, 0)], [0, 1, 2])])
    b.save_json(os.path.join(out, "motion.qrnm"))

    # The benchmark's reflection: 2,000 vertices, two columns of 1,000 rows.
    b = Builder()
    rows = 1000
    positions = [(x, 0.0, -200.0 * r / (rows - 1)) for r in range(rows) for x in (-20.0, 20.0)]
    indices = []
    for r in range(rows - 1):
        indices += [2 * r, 2 * r + 1, 2 * r + 3, 2 * r, 2 * r + 3, 2 * r + 2]
    b.model("Ripple_2000", [b.triangles(positions, indices)])
    b.save_binary(os.path.join(out, "ripple.qrnm"))


def write_render_fixtures(out):
    os.makedirs(out, exist_ok=True)
    b = Builder()
    card = b.material("card", texture="card.png", render_setting="MT_CARD")
    lost = b.material("lost", texture="missing.png", render_setting="MT_CARD")
    b.model("Card", [b.quad(-100, -75, 100, 75, material=card)], translation=(-200, 10, 100))
    b.model("Two_parts", [b.quad(0, 0, 10, 10, material=card), b.quad(20, 0, 30, 10, material=lost)],
            translation=(0, 0, -200))
    b.save_json(os.path.join(out, "models.qrnm"))
    # Top half red, bottom half blue.
    write_png(os.path.join(out, "card.png"), 16, 16,
              lambda x, y: (255, 0, 0, 255) if y < 8 else (0, 0, 255, 255))
    write_png(os.path.join(out, "arrow.png"), 16, 16, lambda x, y: (255, 255, 255, 255))
    # Two frames side by side: green, then yellow.
    write_png(os.path.join(out, "hand.png"), 32, 16,
              lambda x, y: (0, 255, 0, 255) if x < 16 else (255, 255, 0, 255))


def write_startscreen(path):
    """The loading screen's start screen: backdrop, title plate, the bar's
    frame, the bar and its mask. The mask is a depth-only quad just over the
    bar whose origin is the bar's right end, so that scaling it in x uncovers
    the bar from the left as loading proceeds."""
    b = Builder()

    def textured(name, texture):
        return b.material(name, texture=texture, render_setting="MT_TEXTURE_ALPHA_LOGO")

    bar_half_width, bar_height, bar_z = 250, 16, -260
    b.model("startscreen_back", [b.quad(-512, -384, 512, 384,
                                        material=textured("back", "AMBR_startscreen_back.png"))])
    b.model("S_logoCE", [b.quad(-200, -60, 200, 60, material=textured("title", "AMBR_startscreen_title.png"))],
            translation=(0, 5, 150))
    b.model("S_loader_podlojka", [b.quad(-bar_half_width - 10, -18, bar_half_width + 10, 18,
                                         material=textured("bar_under", "AMBR_loader_podlojka.png"))],
            translation=(0, 10, bar_z))
    b.model("Alpha_loader_shkala", [b.quad(-2 * bar_half_width, -bar_height / 2 - 1, 0, bar_height / 2 + 1,
                                           material=b.material("mask"))],
            translation=(bar_half_width, 30, bar_z))
    b.model("S_loader_shkala", [b.quad(-bar_half_width, -bar_height / 2, bar_half_width, bar_height / 2,
                                       material=textured("bar", "AMBR_loader_shkala.png"))],
            translation=(0, 20, bar_z))
    # The main menu's "Click to start" (its picture: tools/make_main_menu.py).
    b.model("S_textClick", [b.quad(-160, -24, 160, 24, material=textured("click", "AMBR_startscreen_click.png"))],
            translation=(0, 40, -190))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)


def write_game_panel(path, textures):
    """The game panel's models. "Alpha_ekran" is the full-screen shade that
    dialogs fade in behind them: a black quad over the whole interface
    space, a little in front of the scene, whose opacity the program sets.
    The others sit where GamePanel.xml puts the buttons (interface x - 512,
    384 - interface y): the map cover over the map button, the hint and skip
    faces and covers, the diary button's sixteen opening frames and its
    highlight, the hint button's seven glint frames, the magnifier frame
    "Dirka" (a square frame with a round-ish hole, centred on the origin)
    and the tutorial pop-up's arrow "Strelka_hint" (tip at its origin,
    pointing down the screen, 60 units long)."""
    b = Builder()
    write_png(os.path.join(textures, "AMBR_GP_shade.png"), 4, 4, lambda x, y: (0, 0, 0, 255))
    shade = b.material("shade", texture="AMBR_GP_shade.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    b.model("Alpha_ekran", [b.quad(-512, -384, 512, 384, material=shade)], translation=(0, 40, 0))

    def flat(name, colour):
        # A material of one colour: a small texture of it (untextured models
        # draw without their colour in the interface).
        rgba = tuple(int(round(255 * c)) for c in colour)
        write_png(os.path.join(textures, "AMBR_GP_%s.png" % name), 4, 4, lambda x, y: rgba)
        return b.material(name, texture="AMBR_GP_%s.png" % name, render_setting="MT_TEXTURE_ALPHA_LOGO")

    def face(name, x, y, colour, inset=0, size=64, height=None):
        # A rectangle of the 1024 x 768 layout (top left x, y) as a model quad.
        height = height or size
        b.model(name, [b.quad(x - 512 + inset, 384 - y - height + inset, x - 512 + size - inset, 384 - y - inset,
                              material=flat(name, colour))])

    def painted(name, canvas):
        # A picture of tools/panel_art.py as the material of `name`.
        write_png(os.path.join(textures, "AMBR_GP_%s.png" % name), canvas.width, canvas.height, canvas.pixel)
        return b.material(name, texture="AMBR_GP_%s.png" % name, render_setting="MT_TEXTURE_ALPHA_LOGO")

    def picture(name, x, y, canvas, w, h):
        # A painted rectangle of the 1024 x 768 layout (top left x, y).
        b.model(name, [b.quad(x - 512, 384 - y - h, x - 512 + w, 384 - y, material=painted(name, canvas))])

    def charge_cover(name, x, y, size):
        # The charge's cover hangs from the face's top edge, so that as the
        # panel shrinks it in height the lit face shows from the bottom up.
        b.model(name, [b.quad(-size / 2, -size, size / 2, 0, material=painted(name, panel_art.cover()))],
                translation=(x - 512 + size / 2, 0, 384 - y))

    # The diary and map buttons are lower than wide: the strategy guide's
    # button fits under them, inside the side.
    side = 52
    picture("Zaglushka_map", 78, 686, panel_art.padlock_cover(64, side), 64, side)
    picture("B_hint_dis", 950, 690, panel_art.hint_face(False), 64, 64)
    picture("B_hint_def", 950, 690, panel_art.hint_face(True), 64, 64)
    charge_cover("Alpha_hint", 950, 690, 64)
    picture("B_skip_dis", 950, 690, panel_art.skip_face(False), 64, 64)
    picture("B_skip_def", 950, 690, panel_art.skip_face(True), 64, 64)
    charge_cover("Alpha_skip", 950, 690, 64)
    for i in range(16):
        t = i / 15.0
        face("O_DnevnikAnim_%02d" % (i + 1), 10, 686, (0.45 + 0.4 * t, 0.3 + 0.3 * t, 0.15, 1.0),
             inset=int(8 * (1 - t)), height=side)
    face("B_dnevnikClose_sel", 10, 686, (1.0, 0.9, 0.5, 0.7), height=side)
    for i in range(7):
        picture("O_blikHint_%02d" % (i + 1), 950, 690, panel_art.hint_glint(i), 64, 64)
    rim = flat("dirka", (0.05, 0.05, 0.08, 0.9))
    b.model("Dirka", [b.quad(-512, 150, 512, 384, material=rim), b.quad(-512, -384, 512, -150, material=rim),
                      b.quad(-512, -150, -150, 150, material=rim), b.quad(150, -150, 512, 150, material=rim)])
    yellow = flat("strelka", (1.0, 0.85, 0.2, 1.0))
    b.model("Strelka_hint", [b.triangles([(0, 0, 0), (-16, 0, 24), (16, 0, 24)], [0, 1, 2], yellow),
                             b.quad(-6, 24, 6, 60, material=yellow)])
    # The forms' pictures (GamePanel.xml): the strip, its rail and cover, the
    # sides, and each button's normal, hover and pressed looks.
    picture("GP_strip", 150, 676, panel_art.strip(724, 92), 724, 92)
    picture("GP_rail", 150, 672, panel_art.rail(724, 6), 724, 6)
    picture("GP_cover", 150, 678, panel_art.strip(724, 90, seed=75, dark=True), 724, 90)
    picture("GP_side_left", 0, 680, panel_art.side_board(150, 88, 76), 150, 88)
    picture("GP_side_right", 874, 680, panel_art.side_board(150, 88, 77), 150, 88)
    for button, x, y, w, h in PANEL_BUTTONS:
        for look in ("normal", "over", "pressed"):
            name = "GP_%s" % button + ("" if look == "normal" else "_" + look)
            if button == "BHint":
                canvas = panel_art.hint_face(look != "pressed")
            elif button == "BSkip":
                canvas = panel_art.skip_face(look != "pressed")
            else:
                canvas = panel_art.plaque(w, h, look, studs=h >= 40)
            picture(name, x, y, canvas, w, h)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)


# The panel's buttons with painted looks: name, x, y, width, height (GamePanel.xml).
PANEL_BUTTONS = [
    ("BDnevnik", 10, 686, 64, 52), ("BDnevnikClose", 10, 686, 64, 52), ("BMap", 78, 686, 64, 52),
    ("BMenu", 882, 690, 64, 64), ("BHint", 950, 690, 64, 64), ("BSkip", 950, 690, 64, 64),
    ("BSkipDialog", 900, 20, 100, 36), ("BStrategy", 10, 742, 132, 22), ("BLeft", 158, 700, 28, 44),
    ("BRight", 838, 700, 28, 44),
]


def write_game_panel_triggers(models):
    """The panel's cursor triggers ("AMBR_GP.qrnt"), in the layout of the
    open strip: "Kursor_panel_02_T" the strip itself (it moves with the
    slide), "Kursor_panel_03_T" a band along the bottom edge that opens the
    closed strip, "Kursor_panel_01_T" the two fixed button sides. Also the
    collectible window ("ghost_window.qrnm" and its close trigger in
    "ghost_window.qrnt") and the item pop-up's item point ("Object_place_T"
    of "Objects_found_window.qrnt")."""
    b = Builder()
    b.model("Kursor_panel_02_T", [b.quad(-362, -384, 362, -290)])
    b.model("Kursor_panel_03_T", [b.quad(-362, -384, 362, -354)])
    b.model("Kursor_panel_01_T", [b.quad(-512, -384, -362, -290), b.quad(362, -384, 512, -290)])
    b.save_binary(os.path.join(models, "AMBR_GP.qrnt"))
    b = Builder()
    write_png(os.path.join(os.path.dirname(models), "Textures", "ghost_window.png"), 4, 4, lambda x, y: (26, 31, 51, 230))
    b.model("ghost_window_back", [b.quad(300, 230, 500, 370, material=b.material(
        "ghost", texture="ghost_window.png", render_setting="MT_TEXTURE_ALPHA_LOGO"))])
    b.save_binary(os.path.join(models, "ghost_window.qrnm"))
    b = Builder()
    b.model("Close_window_T", [b.quad(460, 330, 500, 370)])
    b.save_binary(os.path.join(models, "ghost_window.qrnt"))
    b = Builder()
    b.model("Object_place_T", [b.quad(-1, -1, 1, 1)], translation=(0, 10, 54))
    b.save_binary(os.path.join(models, "Objects_found_window.qrnt"))


def write_rolik_interface(out):
    """"Rolik_interface.qrnm", shared by the clip overlay and the dialog mode:
    the clip overlay's black cover "Rolik_zatemnenie" (the whole interface
    space, in front of the bars), and the dialog mode's black bars
    "Rolik_interface_01" along the top and "_02" along the bottom, each drawn
    29 units further out than placed, so 55 units of each show inside the
    interface area."""
    models = os.path.join(out, "Data", "Models")
    textures = os.path.join(out, "Data", "Textures")
    os.makedirs(models, exist_ok=True)
    write_png(os.path.join(textures, "AMBR_rolik_black.png"), 4, 4, lambda x, y: (0, 0, 0, 255))
    b = Builder()
    black = b.material("rolik_black", texture="AMBR_rolik_black.png", render_setting="MT_TEXTURE_ALPHA_LOGO")
    b.model("Rolik_zatemnenie", [b.quad(-512, -384, 512, 384, material=black)], translation=(0, 60, 0))
    # The bars use the cover's black picture too: a colour alone is not drawn
    # by the interface's flat stage, which would show them white.
    b.model("Rolik_interface_01", [b.quad(-512, 300, 512, 355, material=black)])
    b.model("Rolik_interface_02", [b.quad(-512, -355, 512, -300, material=black)])
    b.save_binary(os.path.join(models, "Rolik_interface.qrnm"))


def write_wide_back(path):
    """The frame drawn over the picture in full screen: black bands around
    the 1024 x 768 interface area, so that scene parts reaching past it do
    not show on a wider or taller screen. The game places it at y = 490."""
    b = Builder()
    # Untextured models draw white without lighting: a black picture.
    black = b.material("wide_frame", diffuse=(0, 0, 0, 1), texture="AMBR_rolik_black.png")
    far = 2048
    b.model("obrezka_screen", [b.quad(-far, -far, -512, far, material=black),
                               b.quad(512, -far, far, far, material=black),
                               b.quad(-512, 384, 512, far, material=black),
                               b.quad(-512, -far, 512, -384, material=black)])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_binary(path)


def write_quay(out):
    """Amber Quay, layered back to front: sky, sea and boardwalk backdrop
    quads, then the lamp post, the harbour sign, the gap and the plank laid
    over it, the plank to carry, the crate, the coin under the gull, the
    funnel with its glow rim, the portal arrow to Harbour Street, then the
    harbour master's house on the far shore with the anchor of its chimney
    smoke, the weather vane on its roof (drawn by the form), the glints on
    the water, the flag on the lamp post, the gap's glow rim (drawn while
    the plank is held over it), and the foam along the quay wall. Every
    pickable object has a hit mesh over it ("TF_" find, "TM_" mouse, "TR_"
    region, "TPO_" portal, "TPOC_" the portal's camera target, "TS_" the
    backdrop and the gap)."""

    def quay_material(b, name):
        return b.material(name, texture="AMBR_B1_%s.png" % name, render_setting="MT_TEXTURE_ALPHA_LOGO")

    b = Builder()
    # name, texture, half width, half height, x, depth, z
    models = [
        ("S_B1Fon_sky", "sky", 512, 134, 0, 0, 250),
        ("S_B1Fon_sea", "sea", 512, 90, 0, 1, 26),
        ("S_B1Fon_planks", "planks", 512, 160, 0, 2, -224),
        ("S_B1Fonar", "lamp", 20, 80, -440, 3, 10),
        ("S_B1Vyveska", "sign", 90, 45, -330, 4, 120),
        ("B1Prolom", "gap", 70, 32, 30, 5, -250),
        ("B1Doska_lay", "plank", 80, 18, 30, 6, -250),
        ("B1Doska", "plank", 70, 16, -300, 6, -250),
        ("B1Yashik", "crate", 90, 66, -180, 7, -150),
        ("B1Moneta", "coin", 14, 14, 150, 8, -60),
        ("M_B1Chaika", "gull", 40, 30, 150, 9, -50),
        # The funnel stands where the quay's first tutorial pop-up points
        # (CLevel_1): (350, -190); the way to Harbour Street where the
        # second one points: (-25, 0). A portal's own model is not drawn in
        # play, so the sign "S_B1Strelka" shows the way on its place.
        ("B2Voronka_glow", "glow", 44, 44, 350, 10, -190),
        ("B2Voronka", "funnel", 32, 32, 350, 11, -190),
        ("TPO_B1Back2", "arrow", 28, 28, -25, 12, 0),
        ("S_B1Strelka", "arrow", 28, 28, -25, 12, 0),
        ("B1Prolom_glow", "glow", 84, 44, 30, 13, -250),
        ("S_B1Dom", "house", 80, 60, 330, 13, 170),
        ("S_B1Dym", "glow", 4, 4, 368, 14, 236),
        ("S_B1Flyuger", "vane", 24, 24, 250, 15, 222),
        ("S_B1Voda", "water", 300, 24, -120, 16, 60),
        ("S_B1Flag", "flag", 30, 15, -409, 17, 78),
        # Effect anchors (Back_1_anim.xml): the clouds' box over the sky band
        # (drawn clear: only its box counts) and the two gulls on their
        # paths (frames and paths: tools/make_effects_demo.py).
        ("S_B1Oblaka", "clear", 600, 30, 0, 18, 340),
        ("S_B1Chaika_krug", "gull", 40, 30, -100, 19, 60),
        ("S_B1Chaika_bay", "gull", 40, 30, 0, 19, 150),
        # Foam along the quay wall, short of the coin and the gull (its eight
        # pictures cycle, Back_1_anim.xml).
        ("S_B1Pena", "foam01", 301, 6, -211, 20, -62),
    ]
    for name, texture, hw, hh, x, depth, z in models:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=quay_material(b, texture))], translation=(x, depth, z))
    quay_motion_models(b, quay_material)
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    quay_effect_models(b, out)
    b.save_binary(os.path.join(level, "Back_1.qrnm"))

    # Hit meshes lie at the depth of what they cover, so that picking finds
    # the uppermost: name, half width, half height, x, depth, z.
    b = Builder()
    for name, hw, hh, x, depth, z in [
        ("TS_B1Fon", 512, 384, 0, 0, 0),
        ("TS_B1Prolom", 70, 32, 30, 5, -250),
        ("TF_B1Doska", 70, 16, -300, 6, -250),
        ("TR_B1Yashik", 90, 66, -180, 7, -150),
        ("TF_B1Moneta", 14, 14, 150, 8, -60),
        ("TM_B1Chaika", 40, 30, 150, 9, -50),
        ("TF_B2Voronka", 30, 32, 350, 11, -190),
        ("TPO_B1Back2", 28, 28, -25, 12, 0),
        ("TPOC_B1Back2", 10, 10, 0, 12, 380),
    ]:
        b.model(name, [b.quad(-hw, -hh, hw, hh)], translation=(x, depth, z))
    b.save_binary(os.path.join(level, "Back_1.qrnt"))

    # The crate close-up: its inside over the quay, the office key and the
    # oil can; in front of the shade that darkens the quay behind an open
    # region (depth 40).
    b = Builder()
    for name, texture, hw, hh, x, depth, z in [
        ("S_R1Fon", "inside", 300, 220, 0, 60, 0),
        ("R1Klyuch", "key", 60, 30, -120, 61, -40),
        ("R1Maslenka", "oilcan", 50, 50, 130, 61, 20),
    ]:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=b.material(
            texture, texture="AMBR_R1_%s.png" % texture, render_setting="MT_TEXTURE_ALPHA_LOGO"))],
            translation=(x, depth, z))
    regions = os.path.join(out, "Data", "Regions")
    os.makedirs(regions, exist_ok=True)
    b.save_binary(os.path.join(regions, "Back_1_reg_1.qrnm"))
    b = Builder()
    for name, hw, hh, x, z in [("TS_R1Fon", 300, 220, 0, 0), ("TF_R1Klyuch", 60, 30, -120, -40),
                               ("TF_R1Maslenka", 50, 50, 130, 20)]:
        b.model(name, [b.quad(-hw, -hh, hw, hh)], translation=(x, 0, z))
    b.save_binary(os.path.join(regions, "Back_1_reg_1.qrnt"))


def quay_motion_models(b, quay_material):
    """The quay's moving things out on the water (Back_1_anim.xml): two masts
    with pennants whose names end "_12" (they sway 12 degrees; each is
    modelled from its mast end at the origin, so that it turns about the
    mast), the buoy, and its reflection hanging below the water line: a
    strip of rows from z = 0 down to -40, so that the ripple can bend it."""
    for name, x, z in [("S_B1Machta_1", 150, 110), ("S_B1Machta_2", 215, 100)]:
        b.model(name, [b.quad(-3, -50, 3, 50, material=quay_material(b, "mast"))], translation=(x, 1.5, z))
    for name, x, z in [("S_B1Vympel_1_12", 152, 154), ("S_B1Vympel_2_12", 217, 144)]:
        b.model(name, [b.quad(0, -9, 44, 9, material=quay_material(b, "pennant"))], translation=(x, 1.6, z))
    b.model("B1Buy", [b.quad(-14, -14, 14, 14, material=quay_material(b, "buoy"))], translation=(40, 1.8, 0))
    rows, half, depth = 9, 14.0, 40.0
    positions, uvs, indices = [], [], []
    for r in range(rows):
        t = r / (rows - 1)
        for side in (-1.0, 1.0):
            positions.append((side * half, 0.0, -depth * t))
            uvs.append(((side + 1.0) / 2.0, t))
    for r in range(rows - 1):
        indices += [2 * r, 2 * r + 1, 2 * r + 3, 2 * r, 2 * r + 3, 2 * r + 2]
    b.model("B1Buy_otr", [b.triangles(positions, indices, quay_material(b, "buoy_otr"), uvs)],
            translation=(40, 1.7, -12))


def street_tree_models(b):
    """The garden tree by the harbour office (Back_3_anim.xml, DEREVO): a
    trunk carrying two boughs, each carrying a clump of leaves, and a top
    crown; and a bush with a clump of its own, in front of the street's
    other things (depth 20.5). Each branch stands upright from its pivot
    (its translation), where its parent carries it."""
    trunk = textured_material(b, "AMBR_B3_trunk.png")
    crown = textured_material(b, "AMBR_B3_crown.png")
    for name, material, hw, height, x, depth, z in [
        ("S_B3Derevo", trunk, 7, 130, -63, 20.5, -60),
        ("B3Derevo_vetka_1", crown, 36, 60, -86, 20.51, 5),
        ("B3Derevo_list_1", crown, 24, 42, -108, 20.52, 45),
        ("B3Derevo_vetka_2", crown, 36, 60, -40, 20.51, 15),
        ("B3Derevo_list_2", crown, 24, 42, -18, 20.52, 55),
        ("B3Derevo_verh", crown, 32, 52, -63, 20.53, 55),
        ("S_B3Kust", crown, 30, 38, -22, 20.5, -78),
        ("B3Kust_list", crown, 20, 28, -10, 20.51, -50),
    ]:
        b.model(name, [b.quad(-hw, 0, hw, height, material=material)], translation=(x, depth, z))


# The chandler's sign over the street (Back_3_anim.xml, FRAME_ANIM): its
# hook's x, depth and z, the board's half width and height, and the tilts of
# its frames in degrees.
STREET_SIGN = (110, 21, 150, 30, 22, (0, 9, 18))


def street_sign_models(b):
    """The sign's still model "S_B3Vyveska" and its swing's frames
    "S_B3Vyveska01".. (one per tilt, to the right). The tilt is in the
    vertices about the hook, the model's origin, so that a frame mirrored in
    x hangs the other way."""
    x, depth, z, hw, hh, tilts = STREET_SIGN
    material = textured_material(b, "AMBR_B3_shopsign.png")
    corners = [(-hw, -4), (hw, -4), (hw, -4 - 2 * hh), (-hw, -4 - 2 * hh)]
    uvs = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
    for k, tilt in enumerate((0,) + tilts):
        turn = math.radians(tilt)
        c, s = math.cos(turn), math.sin(turn)
        positions = [(cx * c - cz * s, 0.0, cx * s + cz * c) for cx, cz in corners]
        name = "S_B3Vyveska" if k == 0 else "S_B3Vyveska%02d" % k
        b.model(name, [b.triangles(positions, [0, 1, 2, 0, 2, 3], material, uvs)], translation=(x, depth, z))


def street_tobin_model(b):
    """Tobin standing still at his door: the picture his animations
    (tools/make_animations.py tobin) start and end on."""
    parts = [b.triangles(positions, indices, material, uvs)
             for positions, indices, uvs, material, _ in
             tobin_parts(textured_material(b, "AMBR_B3_tobin.png"), textured_material(b, "AMBR_B3_tobin_arm.png"))]
    b.model("S_B3Tobin", parts)


def write_street(out):
    """Harbour Street ("Data/Level/Back_3.qrnm" and ".qrnt"), layered back to
    front: the dusk sky, the sea behind the gate with the dark lighthouse
    out on its point, the house
    fronts, the cobbles, the notice board (region hit mesh "TR_B3Doska": a
    region's object is hidden in play, so the picture is drawn on its own),
    the harbour office's door shut and open, the strongbox seen through the
    open door (region hit mesh "TR_B3Seif"), the office key in the lock with the door's glow rim
    (push "TP_B3Dver"), the net loft's door (hidden-object door "TH_B3Loft"),
    the lighthouse gate shut and open, the lighthouse key in its lock with the
    gate's glow rim (push "TP_B3Vorota"), a lamp post and barrels, the portal
    arrow back to the quay near the bottom edge ("TPO_B3Back1", its hit mesh
    further back than -200: a way back; camera target "TPOC_B3Back1"), drawn
    by its sign "S_B3Strelka" on its place, and the portal through the gate
    ("TPO_B3Back4", camera target "TPOC_B3Back4").
    Hit meshes lie at the depth of what they cover: the strongbox over the
    door, the gate's portal over the gate. Pictures: tools/make_pictures.py
    street (and the quay's sky, lamp, glow and arrow).

    Also the close-ups of the street: the notice board
    ("Data/Regions/Back_3_reg_1"), with Greta's note (click "TC_R31Zapiska")
    and the tide table (lupa "TL_R31Tablica", over a drawn copy
    "S_R31Tablica" that stays for the zoom), and the strongbox
    ("Data/Regions/Back_21_reg_3"): its keypad with the keys' hit meshes
    "T_KnopkaDown1".."9", their held-down looks "S_KnopkaDown1".."9" and
    the display's digits "S_R<place>_<key>" (places 1-6, keys 01-09) that the
    keypad's script shows, the open compartment and the lighthouse key (find
    "TF_R213Klyuch"), and the cursor that blinks on the keypad's display
    ("S_R213Cursor")."""
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    glow = "AMBR_B1_glow.png"
    # name, texture, half width, half height, x, z; the depth is the order.
    models = [
        ("S_B3Fon_sky", "AMBR_B1_sky.png", 512, 134, 0, 250),
        ("S_B3More", "AMBR_B1_sea.png", 91, 95, 421, 55),
        ("S_B3Mayak", "AMBR_B3_lighthouse.png", 30, 60, 420, 208),
        ("S_B3Doma", "AMBR_B3_houses.png", 421, 150, -91, 110),
        ("S_B3Fon_street", "AMBR_B3_cobbles.png", 512, 172, 0, -212),
        ("S_B3Doska", "AMBR_B3_board.png", 90, 68, -380, 0),
        ("B3Dver", "AMBR_B3_door.png", 38, 76, -150, 10),
        ("B3Dver_open", "AMBR_B3_door_open.png", 38, 76, -150, 10),
        ("S_B3Seif", "AMBR_B3_strongbox.png", 28, 21, -150, -30),
        ("B3Dver_glow", glow, 58, 96, -150, 10),
        ("B3Dver_klyuch", "AMBR_B3_keybow.png", 12, 12, -133, -11),
        ("B3Loft", "AMBR_B3_loft.png", 60, 80, 250, 20),
        ("B3Vorota", "AMBR_B3_gate.png", 90, 90, 420, 30),
        ("B3Vorota_open", "AMBR_B3_gate_open.png", 90, 90, 420, 30),
        ("B3Vorota_glow", glow, 100, 100, 420, 30),
        ("B3Vorota_klyuch", "AMBR_B3_ironbow.png", 12, 12, 420, 19),
        ("S_B3Fonar", "AMBR_B1_lamp.png", 20, 80, 10, -10),
        ("S_B3Bochka_1", "AMBR_B3_barrel.png", 30, 30, -270, -95),
        ("S_B3Bochka_2", "AMBR_B3_barrel.png", 26, 26, -45, -95),
        ("TPO_B3Back1", "AMBR_B1_arrow.png", 28, 28, 0, -330),
        ("TPO_B3Back4", "AMBR_B1_arrow.png", 28, 28, 420, 0),
        # The brazier by the harbour office and its fire (Back_3_anim.xml).
        ("S_B3Zharovnya", "AMBR_B3_brazier.png", 22, 16, -95, -100),
        ("S_B3Zharovnya_ogon", glow, 18, 24, -95, -60),
        # A portal's own model is not drawn in play: the sign of the way
        # back to the quay, on its place, in front of the street.
        ("S_B3Strelka", "AMBR_B1_arrow.png", 28, 28, 0, -330),
    ]
    # The way back to the quay points down: its arrow (and the portal cursor
    # that borrows its mesh) is the quay's turned half round, and so is its
    # sign.
    turned = {"TPO_B3Back1": 180, "S_B3Strelka": 180}
    b = Builder()
    depth_of = {}
    for depth, (name, texture, hw, hh, x, z) in enumerate(models):
        depth_of[name] = depth
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=textured_material(b, texture))], translation=(x, depth, z),
                rotation_y=turned.get(name))
    street_tree_models(b)
    street_sign_models(b)
    street_tobin_model(b)
    # Shown while Tobin speaks (his dialog's talk intervals, Ep1.xml): the
    # strokes of speech by his head.
    b.model("S_B3Tobin_rech", [b.quad(-20, -20, 20, 20, material=textured_material(b, "AMBR_B3_talk.png"))],
            translation=(-278, 21.6, 2))
    street_effect_models(b, out)
    b.save_binary(os.path.join(level, "Back_3.qrnm"))

    # name, half width, half height, x, z, the object whose depth it takes
    # (a hit mesh alone in the scene file counts as one of its own)
    t = Builder()
    for name, hw, hh, x, z, over in [
        ("TS_B3Fon", 512, 384, 0, 0, "S_B3Fon_sky"),
        ("TR_B3Doska", 90, 55, -380, 12, "S_B3Doska"),
        ("TP_B3Dver", 38, 76, -150, 10, "B3Dver_klyuch"),
        ("TR_B3Seif", 28, 21, -150, -30, "B3Loft"),
        ("TH_B3Loft", 60, 80, 250, 20, "B3Loft"),
        ("TP_B3Vorota", 80, 80, 420, 30, "B3Vorota_klyuch"),
        ("TPO_B3Back4", 40, 60, 420, 0, "TPO_B3Back4"),
        ("TPOC_B3Back4", 10, 10, 420, 60, "TPO_B3Back4"),
        ("TPO_B3Back1", 28, 28, 0, -330, "TPO_B3Back1"),
        ("TPOC_B3Back1", 10, 10, 0, -370, "TPO_B3Back1"),
    ]:
        t.model(name, [t.quad(-hw, -hh, hw, hh)], translation=(x, depth_of[over] + 0.5, z))
    t.save_binary(os.path.join(level, "Back_3.qrnt"))

    regions = os.path.join(out, "Data", "Regions")
    os.makedirs(regions, exist_ok=True)
    # A region lies in front of the shade that darkens its level (depth 40).
    board = [
        ("S_R31Fon", "AMBR_R31_cork.png", 300, 220, 0, 60, 0, 0),
        ("S_R31Listok_1", "AMBR_R31_paper.png", 50, 50, -200, 61, 120, 8),
        ("S_R31Listok_2", "AMBR_R31_paper.png", 46, 46, 210, 61, -130, -5),
        ("S_R31Listok_3", "AMBR_R31_paper.png", 40, 40, 230, 61, 140, 12),
        ("S_R31Tablica", "AMBR_R31_tide.png", 110, 82, 90, 62, 10, 0),
        ("R31Tablica", "AMBR_R31_tide.png", 110, 82, 90, 63, 10, 0),
        ("R31Zapiska", "AMBR_R31_note.png", 56, 70, -150, 64, -40, 0),
    ]
    b, t = layered_scene(board, [("TS_R31Fon", 300, 220, 0, 0, 0), ("TL_R31Tablica", 110, 82, 90, 10, 0),
                                  ("TC_R31Zapiska", 52, 66, -150, -40, 0)])
    b.save_binary(os.path.join(regions, "Back_3_reg_1.qrnm"))
    t.save_binary(os.path.join(regions, "Back_3_reg_1.qrnt"))

    box = [
        ("S_R213Fon", "AMBR_R213_front.png", 300, 220, 0, 60, 0, 0),
        ("S_R213Keypad", "AMBR_R213_keypad.png", 70, 94, 185, 61, 20, 0),
        ("R213Open", "AMBR_R213_open.png", 148, 160, -96, 61, 0, 0),
        ("R213Klyuch", "AMBR_R213_key.png", 80, 40, -96, 62, -20, 0),
        # The blinking cursor on the keypad's display (Back_21_reg_3_anim.xml).
        ("S_R213Cursor", "AMBR_R213_cursor01.png", 3, 8, 142, 61.5, 86, 0),
    ]
    keys = []
    for key in range(1, 10):
        x, z = strongbox_key_place(key)
        box.append(("S_KnopkaDown%d" % key, "AMBR_R213_keydown%d.png" % key, 15, 13, x, 61.6, z, 0))
        keys.append(("T_KnopkaDown%d" % key, 15, 13, x, z, 0))
    for place in range(1, 7):
        for key in range(1, 10):
            box.append(("S_R%d_%02d" % (place, key), "AMBR_R213_digit%d.png" % key, 7, 11,
                        strongbox_display_x(place), 61.7, 86, 0))
    b, t = layered_scene(box, [("TS_R213Fon", 300, 220, 0, 0, 0), ("TF_R213Klyuch", 76, 30, -96, -20, 0)] + keys)
    b.save_binary(os.path.join(regions, "Back_21_reg_3.qrnm"))
    t.save_binary(os.path.join(regions, "Back_21_reg_3.qrnt"))


# The strongbox keypad's picture (96 x 128, AMBR_R213_keypad.png) drawn
# 140 x 188 about (185, 20): its keys 1-9 in three columns of 25 pixels from
# x 12 and rows of 22 from y 36, its display from x 12 to 83.
def strongbox_key_place(key):
    col, row = (key - 1) % 3, (key - 1) // 3
    cx, cy = 12 + col * 25 + 11, 36 + row * 22 + 9.5
    return round(115 + cx * 140 / 96, 1), round(114 - cy * 188 / 128, 1)


def strongbox_display_x(place):
    return round(141 + (place - 1) * 17.25, 1)


# The street's lighthouse gate as its key-frame swing needs it: name, x,
# depth, z, half width (the gate's line of write_street's list).
STREET_GATE = ("B3Vorota", 420, 12, 30, 90)

# The gallery's pennant: name, x, depth, z of the pole end, then its length,
# its half height at the pole and at the tip, and its columns of vertices.
GALLERY_PENNANT = ("B4Flag", -200, 2.5, 170, 120, 22, 6, 5)


def gallery_pennant_vertices():
    """The pennant's vertices in model space: (column, x, y, z), the top and
    bottom vertex of each column from the pole out."""
    name, x, depth, z, length, pole_half, tip_half, columns = GALLERY_PENNANT
    vertices = []
    for i in range(columns):
        t = i / (columns - 1)
        half = pole_half + (tip_half - pole_half) * t
        vertices.append((i, length * t, 0.0, half))
        vertices.append((i, length * t, 0.0, -half))
    return vertices


def gallery_effect_models(b):
    """The gallery's effect models, beside its objects: the pennant on the
    rail (a strip of columns, so that its key-frame animation can ripple
    it; tools/make_keyframes.py) and the amber shell's glowing variant
    "B4Yantar_glow" (the shell over a glow rim) that the shell morphs into."""
    name, x, depth, z, length, pole_half, tip_half, columns = GALLERY_PENNANT
    vertices = gallery_pennant_vertices()
    positions = [(vx, vy, vz) for _, vx, vy, vz in vertices]
    uvs = [(vx / length, 0.0 if vz > 0 else 1.0) for _, vx, _, vz in vertices]
    indices = []
    for i in range(columns - 1):
        top, bottom, next_top, next_bottom = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        indices += [top, next_top, next_bottom, top, next_bottom, bottom]
    b.model(name, [b.triangles(positions, indices, textured_material(b, "AMBR_B1_flag.png"), uvs)],
            translation=(x, depth, z))
    b.model("B4Yantar_glow", [b.quad(-40, -40, 40, 40, material=textured_material(b, "AMBR_B1_glow.png")),
                              b.quad(-28, -28, 28, 28, y=0.1, material=textured_material(b, "AMBR_B4_amber.png"))],
            translation=(-120, 3, -240))


def write_hidden(out):
    """The Net Loft ("Data/Level/Back_3_Hog.xml", with its pictures: see
    tools/make_loft.py). The Lighthouse Gallery
    ("Data/Level/Back_4.xml"): the lamp's filler, burner and two reservoirs
    with the funnel, the wick and the oil that go on them (hidden until
    used) and a glow rim each, the amber shell and the spyglass, and the
    sign "S_B4Strelka" of the way back to the street. Pictures:
    tools/make_pictures.py hidden."""
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    write_loft(out)

    glow = "AMBR_B1_glow.png"
    models = [
        ("S_B4Fon", "AMBR_B4_back.png", 512, 384, 0, 0, 0, 0),
        ("S_B4Filler", "AMBR_B4_filler.png", 40, 40, -300, 1, -150, 0),
        ("S_B4Burner", "AMBR_B4_burner.png", 60, 60, 0, 1, 60, 0),
        ("S_B4Bak_1", "AMBR_B4_reservoir.png", 48, 48, 240, 1, -120, 0),
        ("S_B4Bak_2", "AMBR_B4_reservoir.png", 48, 48, 380, 1, -120, 0),
        ("B4Zalivka_glow", glow, 56, 56, -300, 2, -150, 0),
        ("B4Zalivka", "AMBR_B1_funnel.png", 28, 28, -300, 3, -110, 0),
        ("B4Gorelka_glow", glow, 76, 76, 0, 2, 60, 0),
        ("B4Gorelka", "AMBR_B4_flame.png", 30, 30, 0, 3, 100, 0),
        ("B4Bak_1_glow", glow, 62, 62, 240, 2, -120, 0),
        ("B4Bak_1", "AMBR_B4_oil.png", 26, 26, 240, 3, -110, 0),
        ("B4Bak_2_glow", glow, 62, 62, 380, 2, -120, 0),
        ("B4Bak_2", "AMBR_B4_oil.png", 26, 26, 380, 3, -110, 0),
        ("B4Yantar", "AMBR_B4_amber.png", 26, 26, -120, 3, -240, 0),
        ("B4Truba", "AMBR_B4_spyglass.png", 40, 40, -420, 3, 200, 0),
        ("S_B4Shchit", "AMBR_B4_board.png", 64, 64, 200, 1, -10, 0),
        ("B4Flot", "AMBR_B4_fleet.png", 48, 24, 260, 1, 100, 0),
        ("TPO_B4Back21", "AMBR_B1_arrow.png", 28, 28, 200, 4, -10, 0),
        ("TPO_B4Back3", "AMBR_B1_arrow.png", 28, 28, 150, 4, -280, 0),
        # The sign of the way back to the street on its portal's place (a
        # portal's own model is not drawn in play), pointing down.
        ("S_B4Strelka", "AMBR_B1_arrow.png", 28, 28, 150, 4, -280, 180),
    ]
    meshes = [
        ("TS_B4Fon", 512, 384, 0, 0, 0),
        ("TP_B4Zalivka", 40, 40, -300, -150, 0),
        ("TP_B4Gorelka", 60, 60, 0, 60, 0),
        ("TP_B4Bak_1", 48, 48, 240, -120, 0),
        ("TP_B4Bak_2", 48, 48, 380, -120, 0),
        ("TF_B4Yantar", 24, 22, -120, -240, 0),
        ("TL_B4Truba", 38, 22, -420, 200, 0),
        ("TPO_B4Back21", 56, 58, 200, -10, 0),
        ("TPOC_B4Back21", 10, 10, 200, 20, 0),
        ("TPO_B4Back3", 28, 28, 150, -280, 0),
        ("TPOC_B4Back3", 10, 10, 150, -320, 0),
    ]
    b, t = layered_scene(models, meshes)
    gallery_effect_models(b)
    gallery_effect_lights(b, out)
    b.save_binary(os.path.join(level, "Back_4.qrnm"))
    t.save_binary(os.path.join(level, "Back_4.qrnt"))

    # The signal board close up ("Data/Level/Back_21_MG13.xml"): a green and
    # a yellow chip and a button, which the board's script draws at each
    # chip's and button's place, the gallery wall (first in the scene, the
    # two chips lie under it), the board with its sockets ("S_Back_21_MG13"),
    # and the way back to the gallery where every mini-game has it: the
    # corner just above the panel, which covers the scene's bottom while
    # the board is open, with the BACK sign drawn there (a portal's own
    # model is not drawn in play).
    back_x, back_z = WAY_BACK_AT
    models = [
        ("S_GreenFishka_01", "AMBR_B21_green.png", 33, 33, 0, 0, 0, 0),
        ("S_YellowFishka_01", "AMBR_B21_yellow.png", 33, 33, 0, 0, 0, 0),
        ("S_B21MG13Fon", "AMBR_B4_back.png", 512, 384, 0, 0, 0, 0),
        ("S_Back_21_MG13", "AMBR_B21_board.png", 150, 270, -9, 1, 51, 0),
        ("TPO_B21Back4", "AMBR_B1_arrow.png", 28, 28, back_x, 2, back_z, 0),
        (WAY_BACK_SIGN, "AMBR_WS_back_sign.png") + WAY_BACK_SIGN_HALF + (back_x, 2, back_z, 0),
    ]
    meshes = [
        ("TS_B21MG13Fon", 512, 384, 0, 0, 0),
        ("TS_Back_21_MG13", 150, 270, -9, 51, 0),
        ("TPO_B21Back4", WAY_BACK_HALF[0], WAY_BACK_HALF[1], back_x, back_z, 0),
    ]
    b, t = layered_scene(models, meshes)
    # The script places its buttons at height 270; the button's face lies
    # 270 under its origin, so that it shows on the board's plane where the
    # buttons are pressed, not lifted toward the camera.
    b.model("S_Knopka_01", [b.quad(-21, -21, 21, 21, y=-270.0, material=textured_material(b, "AMBR_B21_button.png"))],
            translation=(0, 270, 0))
    board_effect_models(b, out)
    b.save_binary(os.path.join(level, "Back_21_MG13.qrnm"))
    t.save_binary(os.path.join(level, "Back_21_MG13.qrnt"))


def write_items(out):
    """The inventory items of predmets.xml, one model file each (the item's
    first model is its picture on the panel): the funnel, the office key,
    the oil can, the plank, the coin, the wick, the lighthouse key and the
    bonus chapter's lantern, drawn with the pictures of their scene objects."""
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    for file, name, texture in [
        ("AMBR_P_funnel.qrnm", "P_Voronka", "AMBR_B1_funnel.png"),
        ("AMBR_P_key.qrnm", "P_Klyuch", "AMBR_R1_key.png"),
        ("AMBR_P_oilcan.qrnm", "P_Maslenka", "AMBR_R1_oilcan.png"),
        ("AMBR_P_plank.qrnm", "P_Doska", "AMBR_B1_plank.png"),
        ("AMBR_P_coin.qrnm", "P_Moneta", "AMBR_B1_coin.png"),
        ("AMBR_P_wick.qrnm", "P_Fitil", "AMBR_HK_wick.png"),
        ("AMBR_P_lhkey.qrnm", "P_MayakKlyuch", "AMBR_R213_key.png"),
        ("AMBR_P_lantern.qrnm", "P_Fonar", "AMBR_R121_lantern.png"),
    ]:
        b = Builder()
        material = b.material(name, texture=texture, render_setting="MT_TEXTURE_ALPHA_LOGO")
        b.model(name, [b.quad(-32, -32, 32, 32, material=material)])
        b.save_binary(os.path.join(models, file))


def write_item_fixtures(out):
    """Item model files for the story loader's tests: a find item "Key" in
    three models (F_Key and two pieces), in eleven (ten pieces, the last
    "K_Key_010"), a whole item "Coin" in one model, and a push item."""
    os.makedirs(out, exist_ok=True)
    for file, names in [
        ("key3.qrnm", ["F_Key", "K_Key_01", "K_Key_02"]),
        ("key11.qrnm", ["F_Key"] + ["K_Key_0%d" % i for i in range(1, 11)]),
        ("coin.qrnm", ["F_Coin"]),
        ("item.qrnm", ["P_Item"]),
    ]:
        b = Builder()
        for name in names:
            b.model(name, [b.quad(-1, -1, 1, 1)])
        b.save_json(os.path.join(out, file))


# The final clip's logo: half width and height of the title's 512 x 160
# picture as the card shows it.
FINAL_LOGO_HALF = (192, 60)


def write_roliki(out):
    """The clips' models and pictures: "Rolik_interface.qrnm" (see
    write_rolik_interface). "Final_text_window.qrnm" holds the final clip's five
    parts: the black window behind the closing texts, the logo (the main
    menu's title picture), its glint (the logo's shape, whose second texture
    is the moving screen line), "The End" and the prompt to click. The
    title and the glint's line "MM_Start_Screenline.tga" are the main menu's
    (tools/make_main_menu.py)."""
    models = os.path.join(out, "Data", "Models")
    textures = os.path.join(out, "Data", "Textures")
    write_rolik_interface(out)

    pixel, w, h = outlined("The End", 72, (255, 232, 170))
    write_png(os.path.join(textures, "AMBR_final_theend.png"), w, h, pixel)
    the_end_size = (w, h)
    pixel, w, h = outlined("Click anywhere", 30, (255, 246, 224), path=SANS_BOLD)
    write_png(os.path.join(textures, "AMBR_final_click.png"), w, h, pixel)
    click_size = (w, h)

    b = Builder()

    def textured(name, texture, seting="MT_TEXTURE_ALPHA_SMOOTH"):
        return b.material(name, texture=texture, render_setting=seting)

    # The window is 85 % black. Its setting is unlit and takes the colour
    # from the texture times the vertices' white, never from the material:
    # the black comes from the clips' black picture, the material keeps the
    # alpha (the draw fades the window by it).
    b.model("Back_black_rect", [b.quad(-320, -384, 320, 384,
                                       material=b.material("final_window", diffuse=(0, 0, 0, 0.85),
                                                           texture="AMBR_rolik_black.png",
                                                           render_setting="MT_TEXTURE_ALPHA_SMOOTH"))],
            translation=(0, 20, 0))
    # The logo is the game's title as the main menu shows it
    # ("AMBR_MM_logo.png", tools/make_main_menu.py): over "The End", clear of
    # the card's middle; the picture's own lighthouse is the only one.
    w, h = FINAL_LOGO_HALF
    b.model("S_logo", [b.quad(-w, -h, w, h, material=textured("final_logo", "AMBR_MM_logo.png"))],
            translation=(0, 30, 215))
    b.model("S_logoBlik", [b.quad(-w, -h, w, h, material=textured("final_glint", "AMBR_MM_logo.png"))],
            translation=(0, 32, 215))
    w, h = the_end_size
    b.model("S_textTheEnd", [b.quad(-w / 2, -h / 2, w / 2, h / 2,
                                    material=textured("final_theend", "AMBR_final_theend.png"))],
            translation=(0, 30, -90))
    w, h = click_size
    b.model("S_textClick", [b.quad(-w / 2, -h / 2, w / 2, h / 2,
                                   material=textured("final_click", "AMBR_final_click.png"))],
            translation=(0, 30, -190))
    b.save_binary(os.path.join(models, "Final_text_window.qrnm"))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "demo":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Demo")
        write_startscreen(os.path.join(out, "Data", "Models", "AMBR_startscreen.qrnm"))
        write_game_panel(os.path.join(out, "Data", "Models", "AMBR_GP.qrnm"),
                         os.path.join(out, "Data", "Textures"))
        write_game_panel_triggers(os.path.join(out, "Data", "Models"))
        write_rolik_interface(out)
        write_wide_back(os.path.join(out, "Data", "Models", "obrezka_screen.qrnm"))
        return 0
    if len(argv) >= 2 and argv[1] == "roliki":
        write_roliki(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "quay":
        write_quay(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "street":
        write_street(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "item-fixtures":
        write_item_fixtures(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Logic", "fixtures"))
        return 0
    if len(argv) >= 2 and argv[1] == "hidden":
        write_hidden(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "items":
        write_items(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "fixtures":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Models", "fixtures")
        write_fixtures(out)
        return 0
    if len(argv) >= 2 and argv[1] == "peer-source":
        write_peer_source(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Models", "fixtures", "peer"))
        return 0
    if len(argv) >= 2 and argv[1] == "motion-fixtures":
        write_motion_fixtures(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Objects", "fixtures"))
        return 0
    if len(argv) >= 2 and argv[1] == "render":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Render", "fixtures")
        write_render_fixtures(out)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
