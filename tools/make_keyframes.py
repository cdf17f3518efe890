#!/usr/bin/env python3
"""Writes the demo's key-frame animations (root "MaxAnimation", see
docs/formats.md, "Key-frame animations") into DEMODIR/Data/Animation:

    python3 tools/make_keyframes.py [DEMODIR] [ANIMCACHE]

- "B3Vorota.xml", node "B3Vorota": Harbour Street's lighthouse gate swings
  90 degrees about its left edge over 1.5 s (46 frames at 30 a second),
  easing in and out; the samples place the gate where the street's model
  file puts it. Its cache "B3Vorota.B3Vorota.anim" is baked by ANIMCACHE
  (the built tools/animcache program, default build/test/tools/animcache/
  qrn_animcache) with the game's own reader.
- "B4Flag.xml", node "B4Flag": the pennant on the Lighthouse Gallery's rail
  ripples in a 40-frame loop: vertex tracks move its free vertices up and
  down (each track starts on its vertex's rest place) and a U offset track
  slides its stripes. It has no cache: the game reads the XML.

The file's axes are z up: a point (x, y, z) of the game (y out of the
picture) is written (x, z, y), and a sample's rows are the X, Y and Z axes
and the translation in those axes. The pennant's shape is
make_models.py's gallery_pennant().
"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_models import GALLERY_PENNANT, gallery_pennant_vertices, STREET_GATE  # noqa: E402

RATE = 30
TICKS = 160


def fmt(values):
    return " ".join("%.4f" % v for v in values)


def sample(right, up, direction, position):
    """One S element from the game's axes (y up out of the picture)."""
    def file_axes(v):
        return (v[0], v[2], v[1])
    rows = file_axes(right) + file_axes(direction) + file_axes(up) + file_axes(position)
    return '      <S v="%s"/>' % fmt(rows)


def gate_file():
    name, x, depth, z, half = STREET_GATE
    frames = 46
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_keyframes.py: the lighthouse gate swings open about its left edge. -->",
             "<MaxAnimation>",
             '  <SceneInfo frameRate="%d" ticksPerFrame="%d"/>' % (RATE, TICKS),
             '  <Node name="%s" parentNode="Scene Root">' % name,
             '    <Samples count="%d">' % frames]
    hinge = (x - half, depth, z)
    for f in range(frames):
        t = f / (frames - 1)
        angle = math.radians(90.0) * (3 * t * t - 2 * t * t * t)
        c, s = math.cos(angle), math.sin(angle)
        right = (c, s, 0.0)          # the gate turns toward the viewer
        up = (-s, c, 0.0)
        centre = (hinge[0] + half * c, hinge[1] + half * s, hinge[2])
        lines.append(sample(right, up, (0.0, 0.0, 1.0), centre))
    lines += ["    </Samples>", "  </Node>", "</MaxAnimation>", ""]
    return "\n".join(lines)


def pennant_file():
    name, x, depth, z = GALLERY_PENNANT[:4]
    frames = 41
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_keyframes.py: the gallery's pennant ripples and its stripes slide. -->",
             "<MaxAnimation>",
             '  <SceneInfo frameRate="%d" ticksPerFrame="%d"/>' % (RATE, TICKS),
             '  <Node name="%s" parentNode="Scene Root">' % name,
             '    <Samples count="%d">' % frames]
    for _ in range(frames):
        lines.append(sample((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0), (x, depth, z)))
    lines.append("    </Samples>")
    for number, (column, vx, vy, vz) in enumerate(gallery_pennant_vertices()):
        if column == 0:
            continue  # the edge on the pole stays
        amplitude = 3.0 * column
        phase = -0.8 * column
        lines.append('    <Controller name="%s Vertex %d">' % (name, number))
        keys = list(range(0, frames, 5))
        lines.append('      <Keys count="%d">' % len(keys))
        for f in keys:
            lift = amplitude * (math.sin(2 * math.pi * f / (frames - 1) + phase) - math.sin(phase))
            lines.append('        <K t="%d" v="%s"/>' % (f * TICKS, fmt((vx, vz + lift, vy))))
        lines += ["      </Keys>", "    </Controller>"]
    lines.append('    <Controller name="%s U Offset">' % name)
    lines.append('      <Keys count="3">')
    for f, u in ((0, 0.0), (20, 0.25), (40, 0.0)):
        lines.append('        <Key t="%d" v="%.4f"/>' % (f * TICKS, u))
    lines += ["      </Keys>", "    </Controller>", "  </Node>", "</MaxAnimation>", ""]
    return "\n".join(lines)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "Demo"
    tool = sys.argv[2] if len(sys.argv) > 2 else os.path.join("build", "test", "tools", "animcache", "qrn_animcache")
    folder = os.path.join(out, "Data", "Animation")
    os.makedirs(folder, exist_ok=True)
    for file_name, text in (("B3Vorota.xml", gate_file()), ("B4Flag.xml", pennant_file())):
        with open(os.path.join(folder, file_name), "w", encoding="utf-8") as f:
            f.write(text)
    subprocess.run([tool, out, "B3Vorota.xml", "B3Vorota"], check=True)


if __name__ == "__main__":
    main()
