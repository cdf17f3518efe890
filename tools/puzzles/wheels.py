"""The linked wheels ("Data/Level/Back_43_MG14.xml"), behind a loft door."""

import math
import os

from .common import *  # noqa: F401,F403

# --- The linked wheels ("Data/Level/Back_43_MG14.xml"), behind a loft door ---------
# A big wheel about WHEEL_CENTRE with three slots (slot 0 at the top, the
# others a third and two thirds of a turn counterclockwise) and three small
# wheels, small wheel k sharing its slot 0 (right of its centre) with the
# big wheel's slot k - 1; two rings about the same centre round them all.
# The scene lays everything out solved; the script (CLevel_43_MG14)
# scrambles it. Each small wheel and its three pieces share a colour; the
# shared pieces carry a star, and the big wheel three star sockets: solved,
# each small wheel holds its colour with the star on the big wheel. Each
# ring's bright mark belongs under the pointer at the top. The hub, item
# "B55KrygCentr" found on the loft floor, goes in the big wheel's middle
# (the push task) and starts the puzzle.
WHEEL_CENTRE = (0, 30)
BIG_RADIUS = 130
SMALL_RADIUS = 45
PIECE_HALF = 20
RINGS = [(245, 280), (285, 320)]  # inner, outer radius of ring 1, 2
WHEEL_COLOURS = [(220, 80, 70, 255), (90, 170, 230, 255), (120, 200, 110, 255)]
PIECE_NAMES = [(1, 4), (1, 3), (1, 2), (2, 4), (2, 2), (2, 3), (3, 2), (3, 3), (3, 4)]  # piece p's object
ITEM = "B55KrygCentr"
ITEM_IN_LOFT = (200, -250)  # where the hub lies on the loft floor
HUB_HALF = 22


def _on_circle(centre, radius, angle):
    return centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)


def big_slot(s):
    return _on_circle(WHEEL_CENTRE, BIG_RADIUS, (0.5 + 2 * s / 3) * math.pi)


def small_centre(k):
    x, z = big_slot(k - 1)
    return x - SMALL_RADIUS, z


def small_slot(k, s):
    return _on_circle(small_centre(k), SMALL_RADIUS, 2 * s * math.pi / 3)


def wheels_back(x, y, w=256, h=192):
    """A dark plate with the pointer over the rings' top."""
    cx, cz = WHEEL_CENTRE
    return pointer_plate((cx, cz), RINGS[-1][1])(x, y, w, h)


def ring_picture(n):
    """Ring n (0 inner): a brass band with nine ticks, its mark at the top."""
    inner, outer = RINGS[n]

    def pixel(x, y, w=256, h=256):
        dx, dz = (x + 0.5 - w / 2) * 2 * outer / w, (h / 2 - y - 0.5) * 2 * outer / h
        r = math.hypot(dx, dz)
        if r < inner + 1 or r > outer - 1:
            return CLEAR
        a = math.atan2(dz, dx)
        if abs(math.atan2(math.sin(a - math.pi / 2), math.cos(a - math.pi / 2))) * r < 8:
            return (255, 244, 170, 255)
        tick = ((a - math.pi / 2) / (2 * math.pi / 9)) % 1.0
        if min(tick, 1 - tick) * (2 * math.pi / 9) * r < 2:
            return (40, 30, 20, 255)
        return blend((200, 150, 70, 255), (110, 78, 40, 255), min(1.0, 0.3 + 0.4 * n + 0.2 * smooth_value(x, y, 9, 190)))
    return pixel


def _disc_point(x, y, w, h, half):
    """Pixel (x, y) of a w x h picture of a disc `half` in radius: its
    offset from the centre in scene units and its distance."""
    dx, dz = (x + 0.5 - w / 2) * 2 * half / w, (h / 2 - y - 0.5) * 2 * half / h
    return dx, dz, math.hypot(dx, dz)


def big_wheel_picture(x, y, w=128, h=128):
    """The big wheel: a dark iron disc, three star sockets on its slots."""
    half = BIG_RADIUS + PIECE_HALF + 6
    dx, dz, r = _disc_point(x, y, w, h, half)
    if r > half:
        return CLEAR
    colour = blend((70, 70, 76, 255), (40, 40, 46, 255), r / half)
    if r > half - 4:
        colour = (120, 110, 90, 255)
    for s in range(3):
        sx, sz = _on_circle((0, 0), BIG_RADIUS, (0.5 + 2 * s / 3) * math.pi)
        if abs(math.hypot(dx - sx, dz - sz) - (PIECE_HALF + 3)) < 3:
            colour = (240, 220, 150, 255)
    if r < HUB_HALF + 2:
        colour = (20, 20, 24, 255)  # the empty hub socket
    return colour


def small_wheel_picture(k):
    colour = WHEEL_COLOURS[k - 1]

    def pixel(x, y, w=64, h=64):
        half = SMALL_RADIUS + PIECE_HALF + 4
        r = _disc_point(x, y, w, h, half)[2]
        if r > half:
            return CLEAR
        if r > half - 5:
            return colour
        return blend(blend(colour, (30, 30, 34, 255), 0.7), (20, 20, 24, 255), r / half)
    return pixel


def piece_picture(p):
    """Piece p: a disc of its wheel's colour with a white notch (it turns
    as it travels); the shared pieces carry a star."""
    colour = WHEEL_COLOURS[p // 3]

    def pixel(x, y, w=64, h=64):
        dx, dz = x + 0.5 - 32, 32 - y - 0.5
        d = math.hypot(dx, dz)
        if d > 31:
            return CLEAR
        if d > 27:
            return (40, 34, 30, 255)
        if abs(dx) < 3 and dz > 14:
            return (250, 250, 240, 255)
        if p % 3 == 0:
            a = math.atan2(dz, dx) - math.pi / 2
            if d < 6 + 8 * abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2:
                return (255, 240, 150, 255)
        return blend(colour, (40, 30, 30, 255), max(0.0, (dx - dz) / 80))
    return pixel


def hub_picture(x, y, w=64, h=64):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if d > 31:
        return CLEAR
    if d < 6:
        return (60, 44, 20, 255)
    return blend(BRASS, BRASS_DARK, d / 31)


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    cx, cz = WHEEL_CENTRE
    write_png(os.path.join(textures, "AMBR_B43MG14_back.png"), 256, 192, wheels_back)
    records = [("S_Back", "", "the plate and its pointer; keeps the start mark")]
    models = [("S_Back", "AMBR_B43MG14_back.png", 512, 384, 0, 0, 0, 0)]
    meshes = []
    for n, (inner, outer) in enumerate(RINGS):
        write_png(os.path.join(textures, "AMBR_B43MG14_ring_%d.png" % (n + 1)), 256, 256, ring_picture(n))
    rings = turning_parts(RINGS, WHEEL_CENTRE, "S_Kryg_%02d", "T_Kryg_%02d", "AMBR_B43MG14_ring_%d.png",
                          lambda n: "ring %d, turned by the script" % (n + 1), records, models)
    # The hub's socket takes the item: first of the equal heights, it is
    # picked before the big wheel.
    push = len(records)
    records.append(("", "TP_" + ITEM, "the hub's socket: the push task %s puts it in" % ITEM))
    meshes.append(("TP_" + ITEM, HUB_HALF, HUB_HALF, cx, cz, 0))
    write_png(os.path.join(textures, "AMBR_B43MG14_big.png"), 128, 128, big_wheel_picture)
    big_half = BIG_RADIUS + PIECE_HALF + 6
    records.append(("S_Kryg_03", "T_Kryg_03", "the big wheel"))
    models.append(("S_Kryg_03", "AMBR_B43MG14_big.png", big_half, big_half, cx, 2, cz, 0))
    # The hub is no part of the big wheel: the script starts on the very
    # press that puts it in ("del_push_B55KrygCentr"), and a press on the
    # wheel's middle would turn it wildly.
    rings.append(("T_Kryg_03", HUB_HALF + 2, BIG_RADIUS + 5, cx, cz))
    for k in range(1, 4):
        picture = "AMBR_B43MG14_small_%d.png" % k
        write_png(os.path.join(textures, picture), 64, 64, small_wheel_picture(k))
        x, z = small_centre(k)
        half = SMALL_RADIUS + PIECE_HALF + 4
        records.append(("S_SKryg%d_01" % k, "T_Small_%02d" % k, "small wheel %d" % k))
        models.append(("S_SKryg%d_01" % k, picture, half, half, x, 3, z, 0))
        rings.append(("T_Small_%02d" % k, 0, SMALL_RADIUS + 5, x, z))
    for p, (k, number) in enumerate(PIECE_NAMES):
        picture = "AMBR_B43MG14_piece_%d.png" % (p + 1)
        write_png(os.path.join(textures, picture), 64, 64, piece_picture(p))
        x, z = small_slot(p // 3 + 1, p % 3)
        name = "S_SKryg%d_%02d" % (k, number)
        drawn = " (all pieces are drawn in its place)" if name == "S_SKryg3_03" else ""
        records.append((name, "", "piece %d, solved on small wheel %d%s" % (p, p // 3 + 1, drawn)))
        models.append((name, picture, PIECE_HALF, PIECE_HALF, x, 4, z, 0))
    write_png(os.path.join(textures, "AMBR_B43MG14_hub.png"), 64, 64, hub_picture)
    records.append(("S_" + ITEM, "", "the hub in place, shown once put in"))
    models.append(("S_" + ITEM, "AMBR_B43MG14_hub.png", HUB_HALF, HUB_HALF, cx, 5, cz, 0))
    info = way_back(place, 6, records, models, meshes)
    info += push_entry(ITEM, push)
    write_puzzle_scene(out, "Level", place.scene, "the linked wheels, behind a door in the loft",
                       "tools/puzzles/wheels.py", records, models, meshes, info, rings)
    write_item(out, "AMBR_P_b55_hub.qrnm", "P_B55KrygCentr", "AMBR_B43MG14_hub.png")


# The hub lying on the loft floor, to find.
ROOM_OBJECTS = [room_object(ITEM, "AMBR_B43MG14_hub.png", (18, 18), ITEM_IN_LOFT, hit_half=(22, 22))]


# The script starts on the push task's del-action itself; its start action
# saves the start mark, so later visits start at once.
EPISODE = episode(text="t_wheels", complete="a_Back_43_MG14_complete",
                  note="done when every wheel holds its own colour and both rings are home",
                  **pushed_item_episode(ITEM, "t_wheels", "B55MG19Start", "the hub", shown="S_" + ITEM))
