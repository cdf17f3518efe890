"""The library the demo's generators share: the picture writer (PNG and
run-length TGA, the small pixel helpers the painters use), the model
builder (glTF 2.0 as the engine reads it: .qrnm, .qrnt, .qrnP) and the
animation builder on top of it. Generators import it at the top and keep
their own scenes and pictures to themselves.

Coordinates are the engine's: x right, y up out of the top-down picture
(depth), z up the screen. See docs/formats.md, "Models, hit meshes and
point models" and "Model animations".
"""

import base64
import json
import math
import os
import struct
import zlib

# --- pictures ----------------------------------------------------------------
CLEAR = (0, 0, 0, 0)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), 0..255; y = 0 is the top row."""
    save_bytes(path, png_bytes(width, height, pixel))


def png_bytes(width, height, pixel):
    """The PNG file write_png writes, as bytes."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    body = (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))
    return body


def write_tga(path, width, height, pixel):
    """Run-length TGA (type 10), 32 bits, top-left origin."""
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, width, height, 32, 0x28))
    for y in range(height):
        row = [bytes((b, g, r, a)) for (r, g, b, a) in (pixel(x, y) for x in range(width))]
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            if run > 1:
                out.append(0x80 | (run - 1))
                out += row[x]
                x += run
                continue
            start = x
            while x < width and x - start < 128 and (x + 1 >= width or row[x + 1] != row[x]):
                x += 1
            out.append(x - start - 1)
            for p in row[start:x]:
                out += p
    save_bytes(path, bytes(out))


def save_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def blend(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def pixel_noise(x, y, seed=0):
    """A repeatable value in 0..1 for a pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


DIGITS_3X5 = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
           "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def digit_at(text, x, y, left, top, scale):
    """True where the digits of `text`, drawn from (left, top) at `scale`
    pixels a dot, cover the pixel (x, y)."""
    gx, gy = (x - left) // scale, (y - top) // scale
    if gx < 0 or gy < 0 or gy >= 5 or gx >= len(text) * 4:
        return False
    char, col = text[gx // 4], gx % 4
    if col == 3 or not char.isdigit():
        return False
    return DIGITS_3X5[int(char)][gy * 3 + col] == "1"


def smooth_value(x, y, cell, seed):
    """Value noise in 0..1 that changes smoothly over `cell` pixels."""
    gx, gy = x / cell, y / cell
    x0, y0 = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = pixel_noise(x0, y0, seed) + (pixel_noise(x0 + 1, y0, seed) - pixel_noise(x0, y0, seed)) * fx
    b = pixel_noise(x0, y0 + 1, seed) + (pixel_noise(x0 + 1, y0 + 1, seed) - pixel_noise(x0, y0 + 1, seed)) * fx
    return a + (b - a) * fy


# --- models ------------------------------------------------------------------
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
    def embedded_image(self, data, mime="image/png"):
        """A picture held in the file itself (a buffer view of the binary
        form, a data URI of the text form); give its number to material()."""
        self.images.append({"mimeType": mime, "_bytes": bytes(data)})
        return len(self.images) - 1

    def material(self, name, diffuse=(1, 1, 1, 1), texture=None, emissive=None, ambient=None,
                 specular=None, power=None, render_setting=None, stages=None, image=None):
        """A material; `texture` is the stage-0 texture file name, `image`
        instead the number of an embedded picture, `stages` a list of
        texture names for stages 0.. (empty strings keep a stage)."""
        mat = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(diffuse)}}
        if texture:
            self.images.append({"uri": texture})
            image = len(self.images) - 1
        if image is not None:
            self.textures.append({"source": image})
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
    def _document(self, binary):
        """The document and its buffer's bytes: embedded pictures become
        buffer views after the vertex data (binary) or data URIs (text)."""
        blob = bytearray(self.blob)
        views = list(self.views)
        images = []
        for image in self.images:
            data = image.get("_bytes")
            if data is None:
                images.append(image)
            elif binary:
                blob += b"\0" * (-len(blob) % 4)
                views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data)})
                blob += data
                images.append({"mimeType": image["mimeType"], "bufferView": len(views) - 1})
            else:
                images.append({"uri": "data:" + image["mimeType"] + ";base64,"
                               + base64.b64encode(data).decode("ascii")})
        doc = {"asset": {"version": "2.0", "generator": "make_models.py"},
               "scene": 0, "scenes": [{"nodes": self.roots}], "nodes": self.nodes}
        for key, value in (("meshes", self.meshes), ("materials", self.materials),
                           ("images", images), ("textures", self.textures),
                           ("accessors", self.accessors), ("bufferViews", views)):
            if value:
                doc[key] = value
        return doc, bytes(blob)

    def save_json(self, path):
        """The text form (base64 buffer): for hand-made and test files."""
        doc, blob = self._document(binary=False)
        if blob:
            doc["buffers"] = [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64,"
                               + base64.b64encode(blob).decode("ascii")}]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")

    def save_binary(self, path):
        """Binary glTF: the form of the demo's files, read at the speed of
        their bytes (no base64, a small JSON chunk)."""
        doc, blob = self._document(binary=True)
        blob += b"\0" * (-len(blob) % 4)
        if blob:
            doc["buffers"] = [{"byteLength": len(blob)}]
        text = json.dumps(doc).encode("utf-8")
        text += b" " * (-len(text) % 4)
        body = struct.pack("<I4s", len(text), b"JSON") + text
        if blob:
            body += struct.pack("<I4s", len(blob), b"BIN\0") + blob
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def textured_material(b, texture):
    return b.material(texture, texture=texture, render_setting="MT_TEXTURE_ALPHA_LOGO")


def layered_scene(models, meshes):
    """Models [(name, texture, half width, half height, x, depth, z, turn)]
    and hit meshes [(name, half width, half height, x, z, turn)]: the two
    builders of a scene. Hit meshes stand above the backdrop's ("TS_" at
    height 0), so that picking prefers them."""
    b = Builder()
    for name, texture, hw, hh, x, depth, z, turn in models:
        b.model(name, [b.quad(-hw, -hh, hw, hh, material=textured_material(b, texture))], translation=(x, depth, z),
                rotation_y=turn or None)
    t = Builder()
    for name, hw, hh, x, z, turn in meshes:
        height = 0 if name.startswith("TS_") else 5
        t.model(name, [t.quad(-hw, -hh, hw, hh)], translation=(x, height, z), rotation_y=turn or None)
    return b, t


# --- animated models ---------------------------------------------------------
UINT16 = 5123


def quat_y(degrees):
    half = math.radians(degrees) / 2
    return (0.0, math.sin(half), 0.0, math.cos(half))


class AnimBuilder(Builder):
    def __init__(self):
        super().__init__()
        self.skins = []
        self.animations = []

    def skinned(self, positions, indices, joints, weights, material=None, uvs=None):
        """A part whose vertices follow up to four joints each."""
        prim = self.triangles(positions, indices, material, uvs)
        prim["attributes"]["JOINTS_0"] = self._accessor("4H", joints, "VEC4", UINT16, 34962)
        prim["attributes"]["WEIGHTS_0"] = self._accessor("4f", weights, "VEC4", FLOAT, 34962)
        return prim

    def morphed(self, positions, indices, targets, material=None):
        """A part with morph targets: each a list of position offsets."""
        prim = self.triangles(positions, indices, material)
        prim["targets"] = [{"POSITION": self._accessor("3f", t, "VEC3", FLOAT, 34962, bounds=True)}
                           for t in targets]
        return prim

    def skin(self, node, joints, inverse_binds):
        """Gives `node` a skin of the joint nodes; inverse_binds are 16
        floats each, column by column as glTF stores them."""
        acc = self._accessor("16f", inverse_binds, "MAT4", FLOAT)
        self.skins.append({"joints": joints, "inverseBindMatrices": acc})
        self.nodes[node]["skin"] = len(self.skins) - 1

    def weights(self, node, values):
        mesh = self.nodes[node]["mesh"]
        self.meshes[mesh]["weights"] = list(values)

    def animation(self, name, channels):
        """channels: (node, path, interpolation, times, values) with values
        a list of tuples (three per key for CUBICSPLINE: in, value, out)."""
        anim = {"name": name, "channels": [], "samplers": []}
        for node, path, interp, times, values in channels:
            width = len(values[0])
            fmt = "%df" % width
            gltf_type = {1: "SCALAR", 3: "VEC3", 4: "VEC4"}[width]
            inp = self._accessor("f", [(t,) for t in times], "SCALAR", FLOAT, bounds=True)
            out = self._accessor(fmt, values, gltf_type, FLOAT)
            anim["samplers"].append({"input": inp, "output": out, "interpolation": interp})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1,
                                     "target": {"node": node, "path": path}})
        self.animations.append(anim)

    def _document(self, binary):
        doc, blob = super()._document(binary)
        if self.skins:
            doc["skins"] = self.skins
        if self.animations:
            doc["animations"] = self.animations
        return doc, blob


def translation_matrix(x, y, z):
    return (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1)


def write_descriptions(path, entries):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<Animations>\n')
        for e in entries:
            attrs = " ".join('%s="%s"' % (k, v) for k, v in e)
            f.write("  <Animation %s/>\n" % attrs)
        f.write("</Animations>\n")
