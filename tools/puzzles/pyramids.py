"""The pyramids and the sector ring ("Data/Level/Back_48_MG16.xml"), behind a loft door."""

import colorsys
import math
import os

from .common import *  # noqa: F401,F403

# --- The pyramids and the sector ring ("Data/Level/Back_48_MG16.xml") ---------------
# A ring of sixteen sectors on the loft's wall and, right of it, three
# sockets. Three pyramids lie on the loft's floor; each fits the socket
# framed in its colour (push tasks made of pieces: the pyramid's piece is
# the hit mesh "TPK_B48Piramidka<p>_<ss>" on socket ss). The script
# (CLevel_48_MG16) shows a placed pyramid ("S_piramidka<ss>") and runs
# "a_b48_mg16_delete_coml_task_piram_<pp>"; with the three in place the
# episode starts the ring ("a_b48_mg16_mg_started"). Each sector's three
# looks ("S_partDef_NN", "S_partSelect_NN", "S_partDown_NN") and hit mesh
# ("T_partNN") are wedges about the ring's centre cut from one picture of
# the whole ring, unturned where the sector stands right: its colour runs
# round the ring and its arrow points straight up. The script turns them
# about the centre and draws them after "S_back", the wall.
CENTRE = (-130, 40)
INNER, OUTER = 90, 290
SPAN = 300                # half size of the ring's pictures
STEP = math.pi / 8        # one ring place
RING_PIXELS = 384
ARROW_RADIUS = (INNER + OUTER) / 2
SOCKET_AT = [(360, 220), (360, 50), (360, -120)]   # socket s (from 1) at SOCKET_AT[s - 1]
SOCKET_HALF = 52
PYRAMID_HALF = 44
# item, colour, the socket it fits, where it lies on the loft's floor
PYRAMIDS = [("B48Piramidka1", (232, 176, 64), 2, (-440, -250)),
            ("B48Piramidka2", (70, 178, 150), 3, (110, -262)),
            ("B48Piramidka3", (214, 88, 72), 1, (300, -215))]
INK = (36, 28, 24, 255)
CREAM = (252, 246, 226, 255)


def place_angle(place):
    """The middle of ring place `place` (0 to 15): the places run clockwise
    from the top, as the script counts them."""
    return math.pi / 2 - STEP / 2 - place * STEP


def _arrow(u, v):
    """0 off the arrow, 1 its outline, 2 its body: an arrow pointing up,
    (u, v) from its middle."""
    for grow, value in ((0.0, 2), (3.0, 1)):
        if abs(u) <= 5 + grow and -30 - grow <= v <= 6:
            return value
        if 6 - grow <= v <= 30 + grow and abs(u) <= (30 + grow - v) * 0.75:
            return value
    return 0


def ring_picture(look):
    """The whole ring as it stands solved, in one of the sectors' looks:
    "def" (its colours running round, a dark seam between sectors, a cream
    arrow pointing up in each), "select" (lit, gold seams: hovered, locked,
    the ring solved) and "down" (dimmed with a bright frame: selected)."""
    def pixel(x, y, w=RING_PIXELS, h=RING_PIXELS):
        dx = (x + 0.5 - w / 2) * 2 * SPAN / w
        dz = (h / 2 - y - 0.5) * 2 * SPAN / h
        r = math.hypot(dx, dz)
        if r < INNER - 1 or r > OUTER + 1:
            return CLEAR
        turn = (math.pi / 2 - math.atan2(dz, dx)) % (2 * math.pi)
        place = int(turn / STEP) % 16
        along = turn / STEP - int(turn / STEP)
        hue = (turn / (2 * math.pi) + 0.05) % 1.0
        fill = tuple(int(255 * c) for c in colorsys.hsv_to_rgb(hue, 0.5, 0.62 + 0.3 * (r - INNER) / (OUTER - INNER)))
        fill = fill + (255,)
        seam = min(along, 1 - along) * STEP * r
        edge = min(seam, r - INNER, OUTER - r)
        c = place_angle(place)
        arrow = _arrow(dx - ARROW_RADIUS * math.cos(c), dz - ARROW_RADIUS * math.sin(c))
        if look == "def":
            if edge < 2.5:
                return INK
            return CREAM if arrow == 2 else INK if arrow == 1 else fill
        if look == "select":
            if edge < 3.5:
                return (255, 226, 120, 255)
            lit = blend(fill, (255, 255, 255, 255), 0.3)
            return CREAM if arrow == 2 else blend(INK, lit, 0.3) if arrow == 1 else lit
        if edge < 7:
            return (255, 170, 40, 255)
        dim = blend(fill, (30, 26, 44, 255), 0.45)
        return blend(CREAM, dim, 0.3) if arrow == 2 else INK if arrow == 1 else dim
    return pixel


def pyramid_picture(colour):
    """A pyramid seen from the front and a little above: its lit left face,
    its shaded right face, a dark outline and its shadow."""
    def pixel(x, y, w=64, h=64):
        px, py = x + 0.5, y + 0.5
        apex, base, left, right, ridge = (32, 6), 52, 6, 58, 25
        if base <= py < base + 6 and inside_ellipse(px, py, 32, base + 1, 30, 5):
            return (0, 0, 0, 90)
        if not apex[1] <= py <= base:
            return CLEAR
        t = (py - apex[1]) / (base - apex[1])
        x0, x1 = apex[0] + (left - apex[0]) * t, apex[0] + (right - apex[0]) * t
        if not x0 <= px <= x1:
            return CLEAR
        if px - x0 < 1.8 or x1 - px < 1.8 or base - py < 1.8:
            return blend(colour + (255,), INK, 0.7)
        mid = apex[0] + (ridge - apex[0]) * t
        if abs(px - mid) < 1.0:
            return blend(colour + (255,), (255, 255, 255, 255), 0.5)
        if px < mid:
            return blend(colour + (255,), (255, 250, 230, 255), 0.25 - 0.15 * t)
        return blend(colour + (255,), (20, 14, 10, 255), 0.35 + 0.1 * t)
    return pixel


def wall_picture(x, y, w=512, h=384):
    """The wall: wood, the ring's dark bed between brass rims, the brass hub
    with an arrow up (the way every sector's arrow points once right), and
    the three sockets, each a dark niche framed in the colour of its pyramid
    with that pyramid's outline in it. Twice the others' resolution: the
    rims are round."""
    wx, wz = -512 + (x + 0.5) * 1024 / w, 384 - (y + 0.5) * 768 / h
    dx, dz = wx - CENTRE[0], wz - CENTRE[1]
    r = math.hypot(dx, dz)
    if r < INNER - 14:
        arrow = _arrow(dx / 1.6, dz / 1.6 + 2)
        if arrow:
            return (255, 236, 160, 255) if arrow == 2 else INK
        return blend(BRASS, BRASS_DARK, 0.2 + 0.4 * r / INNER)
    if r < INNER - 6 or OUTER + 6 < r < OUTER + 16:
        return BRASS_DARK if (r < INNER - 10 or r > OUTER + 12) else BRASS
    if r <= OUTER + 6:
        return (26, 22, 20, 255)
    for socket, (sx, sz) in enumerate(SOCKET_AT, 1):
        colour = next(c for _, c, s, _ in PYRAMIDS if s == socket)
        ux, uz = abs(wx - sx), abs(wz - sz)
        if ux < SOCKET_HALF + 8 and uz < SOCKET_HALF + 8:
            if ux >= SOCKET_HALF or uz >= SOCKET_HALF:
                return blend(colour + (255,), INK, 0.15 if ux < SOCKET_HALF + 5 and uz < SOCKET_HALF + 5 else 0.7)
            # the pyramid's outline, faint, where it will stand
            t = (sz + 34 - wz) / 66.0
            if 0 <= t <= 1 and abs(abs(wx - sx) - 33 * t) < 3:
                return blend((24, 20, 18, 255), colour + (255,), 0.6)
            if abs(wz - (sz - 32)) < 3 and ux < 33:
                return blend((24, 20, 18, 255), colour + (255,), 0.6)
            return (24, 20, 18, 255)
    return _wood(x // 2, y // 2, 481)  # the grain as on the other walls, drawn at half their resolution


def _ring_models(materials):
    """shaped(b, t) for write_puzzle_scene: each sector's three looks and its
    hit mesh, wedges about the ring's centre at the sector's own place."""
    def shaped(b, t):
        mats = {look: b.material("AMBR_B48_ring_%s.png" % look, texture="AMBR_B48_ring_%s.png" % look,
                                 render_setting="MT_TEXTURE_ALPHA_LOGO") for look in materials}
        cx, cz = CENTRE
        for place in range(16):
            c = place_angle(place)
            start, end = c - STEP / 2, c + STEP / 2
            for look, name, depth in (("down", "S_partDown_%02d", 1), ("def", "S_partDef_%02d", 2),
                                      ("select", "S_partSelect_%02d", 3)):
                b.model(name % (place + 1), [ring_sector(b, INNER, OUTER, start, end, mats[look], SPAN)],
                        translation=(cx, depth, cz))
            t.model("T_part%02d" % (place + 1), [ring_sector(t, INNER, OUTER, start, end)], translation=(cx, 5, cz))
    return shaped


def write(out, place):
    textures = os.path.join(out, "Data", "Textures")
    write_png(os.path.join(textures, "AMBR_B48_wall.png"), 512, 384, wall_picture)
    looks = ("def", "select", "down")
    for look in looks:
        write_png(os.path.join(textures, "AMBR_B48_ring_%s.png" % look), RING_PIXELS, RING_PIXELS, ring_picture(look))
    for n, (item, colour, _, _) in enumerate(PYRAMIDS, 1):
        write_png(os.path.join(textures, "AMBR_B48_pyramid_%d.png" % n), 64, 64, pyramid_picture(colour))
        write_item(out, "AMBR_P_b48_pyramid%d.qrnm" % n, "P_" + item, "AMBR_B48_pyramid_%d.png" % n)
    records = [("S_back", "TS_Back", "the wall; the script draws the sectors after it")]
    models = [("S_back", "AMBR_B48_wall.png", 512, 384, 0, 0, 0, 0)]
    meshes = [("TS_Back", 512, 384, 0, 0, 0)]
    for n in range(1, 17):
        records += [("S_partDef_%02d" % n, "T_part%02d" % n, "sector %d at ring place %d, drawn by the script" % (n, n - 1)),
                    ("S_partSelect_%02d" % n, "", "its lit look"),
                    ("S_partDown_%02d" % n, "", "its selected look")]
    for socket, (sx, sz) in enumerate(SOCKET_AT, 1):
        n = next(p for p, (_, _, s, _) in enumerate(PYRAMIDS, 1) if s == socket)
        records.append(("S_piramidka%02d" % socket, "", "the pyramid in socket %d, shown once put in" % socket))
        models.append(("S_piramidka%02d" % socket, "AMBR_B48_pyramid_%d.png" % n, PYRAMID_HALF, PYRAMID_HALF,
                       sx, 2, sz, 0))
    pieces = []
    for n, (item, _, socket, _) in enumerate(PYRAMIDS, 1):
        mesh = "TPK_B48Piramidka%d_%02d" % (n, socket)
        pieces.append((item, socket, len(records)))
        records.append(("", mesh, "socket %d, where %s goes (its push task's piece)" % (socket, item)))
        sx, sz = SOCKET_AT[socket - 1]
        meshes.append((mesh, SOCKET_HALF, SOCKET_HALF, sx, sz, 0))
    info = way_back(place, 4, records, models, meshes)
    info += "".join(push_pieces_entry(item, [(socket, ind)]) for item, socket, ind in pieces)
    write_puzzle_scene(out, "Level", place.scene, "the pyramids and the sector ring, behind a door in the loft",
                       "tools/puzzles/pyramids.py", records, models, meshes, info, shaped=_ring_models(looks))


ROOM_OBJECTS = [room_object(item, "AMBR_B48_pyramid_%d.png" % n, (24, 24), at, "find", hit_half=(26, 26))
                for n, (item, _, _, at) in enumerate(PYRAMIDS, 1)]


def _each(template):
    return "".join(template % dict(item=item, n=n, socket=socket)
                   for n, (item, _, socket, _) in enumerate(PYRAMIDS, 1))


_ITEMS = [item for item, _, _, _ in PYRAMIDS]
EPISODE = episode(
    text="t_sector_ring",
    complete="a_b48_mg16_complete",
    back_beg=_each('<Open Type="Sadanie_complex" par1="push" par2="%(item)s"/>\n'
                   '<SetTextTips Type="Sadanie_complex_kusok" par1="push" par2="%(item)s" par_i1="%(socket)d"'
                   ' key_tips="t_b48_gnezdo_%(socket)d"/>\n') +
    "".join('<Visible Type="Obj" par1="S_piramidka%02d" par_i1="0"/>\n' % s for s in range(1, len(SOCKET_AT) + 1)),
    back_start='<Run Type="ActionE" par1="a_b48_mg16_panel"/>\n<Run Type="ActionE" par1="a_b48_mg16_test_start"/>',
    actions="""
<!-- the panel: the bag instead of the task until the three pyramids are in -->
%s
<!-- a pyramid put on its socket (its push task's last piece): used up; the
     script runs the second, and the start test follows once the click is over -->%s
<!-- with the three pyramids in, the ring starts (every visit) -->
%s
<!-- a socket clicked: unless a pyramid went in with that click (the script
     holds the message back half a second), a pyramid still held is the
     wrong one: the message in place of the generic tip (an empty hand is
     told the socket's own tip) -->
<Action Name="a_b48_mg16_check_for_no_push_from_code">
  <Run Type="ActionE" par1="a_b48_mg16_check_for_no_push_from_xml" time="0.1"/>
</Action>
<Action Name="a_b48_mg16_check_for_no_push_from_xml"/>
<Action Name="a_b48_mg16_show_mess_about_pyramid">%s
</Action>""" % (
        bag_until_in("Sadanie_complex", _ITEMS, "a_b48_mg16_panel"),
        _each('\n<Action Name="del_push_%(item)s">\n  <Delete Type="Predmet" par1="%(item)s"/>\n</Action>\n'
              '<Action Name="a_b48_mg16_delete_coml_task_piram_%(n)02d">\n'
              '  <Run Type="ActionE" par1="a_b48_mg16_test_start" time="0.5"/>\n</Action>'),
        start_when_in("Sadanie_complex", _ITEMS, "a_b48_mg16_test_start", "t_sector_ring", "a_b48_mg16_mg_started"),
        _each('\n  <if><Cursor Type="Predmet" par1="%(item)s"/>'
              '<Actions><Visible Type="TopText" par1=""/>'
              '<Visible Type="TopText" par1="t_b48_piramidka_mesto" par2="k_game_text"/></Actions></if>')),
    room_beg=_each('<Open Type="Sadanie_simple" par1="find" par2="%(item)s"/>\n'),
    room_actions=_each('\n<!-- a pyramid, found -->\n<Action Name="del_find_%(item)s">\n'
                       '  <Add Type="Predmet" par1="%(item)s"/>\n</Action>'),
    note="done when every sector stands right (its arrow up), once the three pyramids from the loft's floor are in")
