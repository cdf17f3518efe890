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
    python3 tools/make_models.py story-scenes [DEMODIR]
    python3 tools/make_models.py item-fixtures [DIR]

writes Amber Quay ("Data/Level/Back_1.qrnm" and ".qrnt") and its tackle
crate close-up ("Data/Regions/Back_1_reg_1.qrnm" and ".qrnt"); their
textures come from tools/make_pictures.py quay.

    python3 tools/make_models.py demo [DEMODIR]

writes the demo's models (default Demo): the loading screen's
"Data/Models/AMBR_startscreen.qrnm" (its textures come from
tools/make_pictures.py loading) and the full-screen frame
"Data/Models/obrezka_screen.qrnm". The Builder
class is the part to reuse for demo content: add models made of quads,
triangles or points, give them materials and placements, and save.

Coordinates are the engine's: x right, y up out of the top-down picture
(depth), z up the screen. See docs/formats.md, "Models, hit meshes and point models".
"""

import base64
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import write_png  # noqa: E402

FLOAT = 5126
UINT32 = 5125


class Builder:
    def __init__(self):
        self.nodes = []
        self.meshes = []
        self.materials = []
        self.images = []
        self.textures = []
        self.accessors = []
        self.views = []
        self.blob = bytearray()
        self.roots = []

    # --- raw data -------------------------------------------------------
    def _accessor(self, fmt, rows, gltf_type, component, target=None, bounds=False):
        while len(self.blob) % 4:
            self.blob.append(0)
        offset = len(self.blob)
        for row in rows:
            self.blob += struct.pack("<" + fmt, *row)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.blob) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": component,
               "count": len(rows), "type": gltf_type}
        if bounds and rows:
            acc["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            acc["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    # --- materials ------------------------------------------------------
    def material(self, name, diffuse=(1, 1, 1, 1), texture=None, emissive=None, ambient=None,
                 specular=None, power=None, render_setting=None, stages=None):
        """A material; `texture` is the stage-0 texture file name, `stages`
        a list of texture names for stages 0.. (empty strings keep a stage)."""
        mat = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(diffuse)}}
        if texture:
            self.images.append({"uri": texture})
            self.textures.append({"source": len(self.images) - 1})
            mat["pbrMetallicRoughness"]["baseColorTexture"] = {"index": len(self.textures) - 1}
        if emissive:
            mat["emissiveFactor"] = list(emissive)
        extras = {}
        if ambient:
            extras["ambient"] = list(ambient)
        if specular:
            extras["specular"] = list(specular)
        if power is not None:
            extras["power"] = power
        if render_setting:
            extras["renderSetting"] = render_setting
        if stages:
            extras["textures"] = list(stages)
        if extras:
            mat["extras"] = extras
        self.materials.append(mat)
        return len(self.materials) - 1

    # --- geometry -------------------------------------------------------
    def triangles(self, positions, indices, material=None, uvs=None, normals=None):
        """One part: positions [(x, y, z)], indices [i, ...] (three per triangle)."""
        if normals is None:
            normals = [(0.0, 1.0, 0.0)] * len(positions)
        if uvs is None:
            uvs = [(0.0, 0.0)] * len(positions)
        prim = {"attributes": {
            "POSITION": self._accessor("3f", positions, "VEC3", FLOAT, 34962, bounds=True),
            "NORMAL": self._accessor("3f", normals, "VEC3", FLOAT, 34962),
            "TEXCOORD_0": self._accessor("2f", uvs, "VEC2", FLOAT, 34962)},
            "indices": self._accessor("I", [(i,) for i in indices], "SCALAR", UINT32, 34963),
            "mode": 4}
        if material is not None:
            prim["material"] = material
        return prim

    def quad(self, x0, z0, x1, z1, y=0.0, material=None):
        """A flat rectangle seen from above, with uv (0, 0) at the top left."""
        positions = [(x0, y, z1), (x1, y, z1), (x1, y, z0), (x0, y, z0)]
        uvs = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
        return self.triangles(positions, [0, 1, 2, 0, 2, 3], material, uvs)

    def points(self, positions):
        return {"attributes": {"POSITION": self._accessor("3f", positions, "VEC3", FLOAT, bounds=True)},
                "mode": 0}

    # --- nodes ----------------------------------------------------------
    def model(self, name, parts=None, translation=None, rotation_y=None, scale=None, parent=None):
        """A named node. With parts it is a model; without, a placement
        (a group or a marker). rotation_y is in degrees (+z turns to +x)."""
        node = {"name": name}
        if parts:
            self.meshes.append({"name": name, "primitives": parts})
            node["mesh"] = len(self.meshes) - 1
        if translation:
            node["translation"] = list(translation)
        if rotation_y:
            half = math.radians(rotation_y) / 2
            node["rotation"] = [0.0, math.sin(half), 0.0, math.cos(half)]
        if scale:
            node["scale"] = list(scale)
        self.nodes.append(node)
        index = len(self.nodes) - 1
        if parent is None:
            self.roots.append(index)
        else:
            self.nodes[parent].setdefault("children", []).append(index)
        return index

    # --- output ---------------------------------------------------------
    def _document(self):
        doc = {"asset": {"version": "2.0", "generator": "make_models.py"},
               "scene": 0, "scenes": [{"nodes": self.roots}], "nodes": self.nodes}
        for key, value in (("meshes", self.meshes), ("materials", self.materials),
                           ("images", self.images), ("textures", self.textures),
                           ("accessors", self.accessors), ("bufferViews", self.views)):
            if value:
                doc[key] = value
        return doc

    def save_json(self, path):
        doc = self._document()
        if self.blob:
            doc["buffers"] = [{"byteLength": len(self.blob), "uri": "data:application/octet-stream;base64,"
                               + base64.b64encode(bytes(self.blob)).decode("ascii")}]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")

    def save_binary(self, path):
        doc = self._document()
        blob = bytes(self.blob) + b"\0" * (-len(self.blob) % 4)
        if blob:
            doc["buffers"] = [{"byteLength": len(blob)}]
        text = json.dumps(doc).encode("utf-8")
        text += b" " * (-len(text) % 4)
        body = struct.pack("<I4s", len(text), b"JSON") + text
        if blob:
            body += struct.pack("<I4s", len(blob), b"BIN\0") + blob
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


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
    b.save_json(path)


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

    def face(name, x, y, colour, inset=0, size=64):
        # A square of the 1024 x 768 layout (top left x, y) as a model quad.
        b.model(name, [b.quad(x - 512 + inset, 384 - y - size + inset, x - 512 + size - inset, 384 - y - inset,
                              material=flat(name, colour))])

    face("Zaglushka_map", 78, 690, (0.25, 0.25, 0.28, 1.0))
    face("B_hint_dis", 950, 690, (0.2, 0.2, 0.24, 1.0))
    face("B_hint_def", 950, 690, (0.85, 0.7, 0.25, 1.0), inset=6)
    face("Alpha_hint", 950, 690, (0.0, 0.0, 0.0, 0.6), inset=6)
    face("B_skip_dis", 950, 690, (0.2, 0.2, 0.24, 1.0))
    face("B_skip_def", 950, 690, (0.3, 0.6, 0.85, 1.0), inset=6)
    face("Alpha_skip", 950, 690, (0.0, 0.0, 0.0, 0.6), inset=6)
    for i in range(16):
        t = i / 15.0
        face("O_DnevnikAnim_%02d" % (i + 1), 10, 690, (0.45 + 0.4 * t, 0.3 + 0.3 * t, 0.15, 1.0), inset=int(8 * (1 - t)))
    face("B_dnevnikClose_sel", 10, 690, (1.0, 0.9, 0.5, 0.7))
    for i in range(7):
        face("O_blikHint_%02d" % (i + 1), 950, 690, (1.0, 1.0, 0.8, 0.15 + 0.1 * i), inset=30 - 4 * i)
    rim = flat("dirka", (0.05, 0.05, 0.08, 0.9))
    b.model("Dirka", [b.quad(-512, 150, 512, 384, material=rim), b.quad(-512, -384, 512, -150, material=rim),
                      b.quad(-512, -150, -150, 150, material=rim), b.quad(150, -150, 512, 150, material=rim)])
    yellow = flat("strelka", (1.0, 0.85, 0.2, 1.0))
    b.model("Strelka_hint", [b.triangles([(0, 0, 0), (-16, 0, 24), (16, 0, 24)], [0, 1, 2], yellow),
                             b.quad(-6, 24, 6, 60, material=yellow)])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_json(path)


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
    b.save_json(os.path.join(models, "ghost_window.qrnm"))
    b = Builder()
    b.model("Close_window_T", [b.quad(460, 330, 500, 370)])
    b.save_binary(os.path.join(models, "ghost_window.qrnt"))
    b = Builder()
    b.model("Object_place_T", [b.quad(-1, -1, 1, 1)], translation=(0, 10, 54))
    b.save_binary(os.path.join(models, "Objects_found_window.qrnt"))


def write_dialog_bars(models):
    """Dialog mode's black bars ("Rolik_interface.qrnm"): "Rolik_interface_01"
    along the top and "_02" along the bottom, each drawn 29 units further
    out than placed, so 55 units of each show inside the interface area."""
    b = Builder()
    black = b.material("dialog_bar", diffuse=(0, 0, 0, 1))
    b.model("Rolik_interface_01", [b.quad(-512, 300, 512, 355, material=black)])
    b.model("Rolik_interface_02", [b.quad(-512, -355, 512, -300, material=black)])
    b.save_json(os.path.join(models, "Rolik_interface.qrnm"))


def write_wide_back(path):
    """The frame drawn over the picture in full screen: black bands around
    the 1024 x 768 interface area, so that scene parts reaching past it do
    not show on a wider or taller screen. The game places it at y = 490."""
    b = Builder()
    black = b.material("wide_frame", diffuse=(0, 0, 0, 1))
    far = 2048
    b.model("obrezka_screen", [b.quad(-far, -far, -512, far, material=black),
                               b.quad(512, -far, far, far, material=black),
                               b.quad(-512, 384, 512, far, material=black),
                               b.quad(-512, -far, 512, -384, material=black)])
    os.makedirs(os.path.dirname(path), exist_ok=True)
    b.save_json(path)


def write_quay(out):
    """Amber Quay, layered back to front: sky, sea and boardwalk backdrop
    quads, then the lamp post, the harbour sign, the gap and the plank laid
    over it, the plank to carry, the crate, the coin under the gull, the
    funnel with its glow rim, the portal arrow to Harbour Street, then the
    harbour master's house on the far shore with the anchor of its chimney
    smoke, the weather vane on its roof (drawn by the form), the glints on
    the water and the flag on the lamp post. Every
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
        ("B1Doska", "plank", 70, 16, -300, 6, -330),
        ("B1Yashik", "crate", 90, 66, 330, 7, -170),
        ("B1Moneta", "coin", 14, 14, 150, 8, -60),
        ("M_B1Chaika", "gull", 40, 30, 150, 9, -50),
        ("B2Voronka_glow", "glow", 44, 44, -180, 10, -150),
        ("B2Voronka", "funnel", 32, 32, -180, 11, -150),
        ("TPO_B1Back2", "arrow", 28, 28, 0, 12, 330),
        ("S_B1Dom", "house", 80, 60, 330, 13, 170),
        ("S_B1Dym", "glow", 4, 4, 368, 14, 236),
        ("S_B1Flyuger", "vane", 24, 24, 250, 15, 222),
        ("S_B1Voda", "water", 300, 24, -120, 16, 60),
        ("S_B1Flag", "flag", 30, 15, -409, 17, 78),
    ]
    for name, texture, hw, hh, x, depth, z in models:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=quay_material(b, texture))], translation=(x, depth, z))
    level = os.path.join(out, "Data", "Level")
    os.makedirs(level, exist_ok=True)
    b.save_json(os.path.join(level, "Back_1.qrnm"))

    # Hit meshes lie at the depth of what they cover, so that picking finds
    # the uppermost: name, half width, half height, x, depth, z.
    b = Builder()
    for name, hw, hh, x, depth, z in [
        ("TS_B1Fon", 512, 384, 0, 0, 0),
        ("TS_B1Prolom", 70, 32, 30, 5, -250),
        ("TF_B1Doska", 70, 16, -300, 6, -330),
        ("TR_B1Yashik", 90, 66, 330, 7, -170),
        ("TF_B1Moneta", 14, 14, 150, 8, -60),
        ("TM_B1Chaika", 40, 30, 150, 9, -50),
        ("TF_B2Voronka", 30, 32, -180, 11, -150),
        ("TPO_B1Back2", 28, 28, 0, 12, 330),
        ("TPOC_B1Back2", 10, 10, 0, 12, 380),
    ]:
        b.model(name, [b.quad(-hw, -hh, hw, hh)], translation=(x, depth, z))
    b.save_binary(os.path.join(level, "Back_1.qrnt"))

    # The crate close-up: its inside over the quay, the office key and the
    # oil can.
    b = Builder()
    for name, texture, hw, hh, x, depth, z in [
        ("S_R1Fon", "inside", 300, 220, 0, 20, 0),
        ("R1Klyuch", "key", 60, 30, -120, 21, -40),
        ("R1Maslenka", "oilcan", 50, 50, 130, 21, 20),
    ]:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=b.material(
            texture, texture="AMBR_R1_%s.png" % texture, render_setting="MT_TEXTURE_ALPHA_LOGO"))],
            translation=(x, depth, z))
    regions = os.path.join(out, "Data", "Regions")
    os.makedirs(regions, exist_ok=True)
    b.save_json(os.path.join(regions, "Back_1_reg_1.qrnm"))
    b = Builder()
    for name, hw, hh, x, z in [("TS_R1Fon", 300, 220, 0, 0), ("TF_R1Klyuch", 60, 30, -120, -40),
                               ("TF_R1Maslenka", 50, 50, 130, 20)]:
        b.model(name, [b.quad(-hw, -hh, hw, hh)], translation=(x, 0, z))
    b.save_binary(os.path.join(regions, "Back_1_reg_1.qrnt"))


def write_items(out):
    """The inventory items of predmets.xml, one model file each (the item's
    first model is its picture on the panel): the funnel, the office key,
    the oil can, the plank and the coin, drawn with the pictures of their scene
    objects."""
    models = os.path.join(out, "Data", "Models")
    os.makedirs(models, exist_ok=True)
    for file, name, texture in [
        ("AMBR_P_funnel.qrnm", "P_Voronka", "AMBR_B1_funnel.png"),
        ("AMBR_P_key.qrnm", "P_Klyuch", "AMBR_R1_key.png"),
        ("AMBR_P_oilcan.qrnm", "P_Maslenka", "AMBR_R1_oilcan.png"),
        ("AMBR_P_plank.qrnm", "P_Doska", "AMBR_B1_plank.png"),
        ("AMBR_P_coin.qrnm", "P_Moneta", "AMBR_B1_coin.png"),
    ]:
        b = Builder()
        material = b.material(name, texture=texture, render_setting="MT_TEXTURE_ALPHA_LOGO")
        b.model(name, [b.quad(-32, -32, 32, 32, material=material)])
        b.save_json(os.path.join(models, file))


def write_story_scenes(out):
    """The scenes the story lists beyond the quay, drawn plainly until their
    art comes: the notice board and the strongbox of Harbour Street, the
    lamp's signal board, the Sunken Pier and its locker. Each is a backdrop
    with one stand-in object ("<prefix>Zaglushka", hit mesh "TC_" + name)
    whose click runs "a_skip" until the scene's script lands."""
    scenes = [
        ("Regions", "Back_3_reg_1", "R31", "sign", 300, 220),
        ("Regions", "Back_21_reg_3", "R213", "crate", 300, 220),
        ("Level", "Back_21_MG13", "B21MG13", "planks", 512, 384),
        ("Level", "Back_12", "B12", "sea", 512, 384),
        ("Regions", "Back_12_reg_1", "R121", "inside", 300, 220),
    ]
    for folder, file, prefix, texture, hw, hh in scenes:
        path = os.path.join(out, "Data", folder)
        os.makedirs(path, exist_ok=True)
        b = Builder()
        b.model("S_%sFon" % prefix, [b.quad(-hw, -hh, hw, hh, material=b.material(
            "fon", texture="AMBR_B1_%s.png" % texture, render_setting="MT_TEXTURE_ALPHA_LOGO"))],
            translation=(0, 20, 0))
        b.model("%sZaglushka" % prefix, [b.quad(-40, -40, 40, 40, material=b.material(
            "standin", texture="AMBR_B1_glow.png", render_setting="MT_TEXTURE_ALPHA_LOGO"))],
            translation=(0, 21, 0))
        b.save_json(os.path.join(path, file + ".qrnm"))
        b = Builder()
        b.model("TS_%sFon" % prefix, [b.quad(-hw, -hh, hw, hh)])
        b.model("TC_%sZaglushka" % prefix, [b.quad(-40, -40, 40, 40)])
        b.save_binary(os.path.join(path, file + ".qrnt"))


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


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "demo":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Demo")
        write_startscreen(os.path.join(out, "Data", "Models", "AMBR_startscreen.qrnm"))
        write_game_panel(os.path.join(out, "Data", "Models", "AMBR_GP.qrnm"),
                         os.path.join(out, "Data", "Textures"))
        write_game_panel_triggers(os.path.join(out, "Data", "Models"))
        write_dialog_bars(os.path.join(out, "Data", "Models"))
        write_wide_back(os.path.join(out, "Data", "Models", "obrezka_screen.qrnm"))
        return 0
    if len(argv) >= 2 and argv[1] == "quay":
        write_quay(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "item-fixtures":
        write_item_fixtures(argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Logic", "fixtures"))
        return 0
    if len(argv) >= 2 and argv[1] == "story-scenes":
        write_story_scenes(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "items":
        write_items(argv[2] if len(argv) > 2 else os.path.join(root, "Demo"))
        return 0
    if len(argv) >= 2 and argv[1] == "fixtures":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Models", "fixtures")
        write_fixtures(out)
        return 0
    if len(argv) >= 2 and argv[1] == "render":
        out = argv[2] if len(argv) > 2 else os.path.join(root, "Tests", "Render", "fixtures")
        write_render_fixtures(out)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
