"""Levels built with chains: links joined by bolts or rivets."""
from levelkit import Level, FRONT, BACK, chain_chasm, glass_notch


def chain(m, x0, y0, x1, y1, link=2.0, fixed=False, anchor0=True, anchor1=True):
    """Links from (x0, y0) to (x1, y1), each `link` long and 0.9 of it apart, on alternate layers,
    joined in the middle of each overlap; the ends bolted to the background when asked."""
    import math
    d = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    rot = math.degrees(math.atan2(uy, ux))
    n = max(1, int(round((d - link) / (0.9 * link))) + 1)
    # The links are spread to end exactly at (x1, y1): about 0.9 of a length apart.
    step = (d - link) / (n - 1) if n > 1 else 0.0
    ids = []
    for i in range(n):
        cx = x0 + ux * (link / 2 + i * step)
        cy = y0 + uy * (link / 2 + i * step)
        ids.append(m.block(cx, cy, link, 0.4, rot=rot, layer=FRONT if i % 2 == 0 else BACK))
    join = m.rivet if fixed else m.bolt
    for i in range(n - 1):
        mid = (i + 1) * step + (link - step) / 2
        jx = x0 + ux * mid
        jy = y0 + uy * mid
        join(round(jx, 3), round(jy, 3), ids[i + 1], ids[i])
    if anchor0:
        m.bolt(round(x0 + ux * 0.3, 3), round(y0 + uy * 0.3, 3), ids[0], 0)
    if anchor1:
        e = link / 2 + (n - 1) * step + link / 2 - 0.3
        m.bolt(round(x0 + ux * e, 3), round(y0 + uy * e, 3), ids[-1], 0)
    return ids


def rope_bridge():
    L = Level("Rope bridge: no support may stand in the chasm; a chain of bolted links hung from edge to edge carries the figure across.")
    L.ground(-21, -7)
    L.ramp(-13, -4.5, -8, 3); L.wall(-17.5, -3.5, 1, 5); L.figure(-15.8, -2.6)
    L.ground(8, 22)
    L.red(0.5, -12, 15, 12)
    L.zone(13, -4.5); L.wall(16.5, -4, 1, 4)
    L.star(-3, -5.5); L.star(3, -5.5); L.star(10.5, -4.9)
    L.help("Bolt", -6.7, -5.8); L.help("Bolt", 7.7, -5.8)
    chain(L.machine, -7.0, -5.8, 8.0, -5.8)
    return L


def chain_slide():
    L = Level("Zip line: hang a chain from the high ledge down to the far side; the figure rides it down over the red pit.")
    L.ground(-21, -6, top=2)
    L.wall(-20.5, 4, 1, 4)
    L.ramp(-12, 3.0, -8, 2); L.figure(-14.8, 4.0)
    L.ground(-6, 10, top=-12)
    L.red(2, -6, 16, 12)
    L.ground(10, 22, top=-6)
    L.zone(14, -4.5); L.wall(17.5, -4, 1, 4)
    L.star(-3, 0.3); L.star(4, -3.0); L.star(11.5, -4.9)
    L.help("Bolt", -5.5, 2.3); L.help("Bolt", 9.5, -5.4)
    chain(L.machine, -5.8, 2.3, 9.8, -5.4)
    return L


def chain_swing():
    L = Level("Swing: a chain hung from a bolt high on the background, with a heavy block riveted to its end, swings down and knocks the figure home.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(0.2, -5.15)
    L.zone(9, -4.5); L.wall(12.5, -4, 1, 4)
    L.star(3, -4.9); L.star(5, -4.9); L.star(7, -4.9)
    L.help("Bolt", -1.0, 4.4)
    m = L.machine
    ids = chain(m, -1.0, 4.4, -10.0, 4.4, anchor1=False)
    head = m.block(-10.4, 4.4, 1.8, 1.8, layer=BACK if len(ids) % 2 == 1 else FRONT)
    m.rivet(-10.1, 4.4, head, ids[-1])
    return L


def cantilever_chain():
    L = Level("Cantilever: a chain with riveted links stays stiff. Fix its first link to the background twice and it reaches out over the chasm like a plank.")
    L.ground(-21, -4)
    L.ramp(-11, -4.5, -8, 3); L.wall(-15.5, -3.5, 1, 5); L.figure(-13.8, -2.6)
    L.ground(8, 22, top=-7.5)
    L.red(2, -13, 12, 11)
    L.zone(13, -6.0); L.wall(16.5, -5.5, 1, 4)
    L.star(-1, -5.2); L.star(5, -5.4); L.star(10, -6.4)
    L.help("Bolt", -3.5, -5.75)
    m = L.machine
    ids = chain(m, -4.0, -5.75, 8.5, -5.75, fixed=True, anchor0=False, anchor1=False)
    m.rivet(-3.7, -5.75, ids[0], 0)
    m.rivet(-2.6, -5.75, ids[0], 0)
    return L


def glass_swing():
    L = Level("Glass and a chain: the pane in the notch blocks the way; a chain swing with a riveted weight drives the loose pane into it.")
    glass_notch(L, 5.2)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.star(-4, -4.9); L.star(3.6, -4.9); L.star(9, -4.9)
    L.help("Bolt", 6.4, 4.3)
    m = L.machine
    ids = chain(m, 6.4, 4.3, 15.0, 4.3, anchor1=False)
    head = m.block(15.4, 4.3, 1.6, 1.6, layer=BACK if len(ids) % 2 == 1 else FRONT)
    m.rivet(15.1, 4.3, head, ids[-1])
    return L


def car_bridge():
    L = Level("Bridge and drive: hang a chain bridge over the chasm, then a car pushes the figure across it.")
    chain_chasm(L)
    L.knob = 1.0
    L.help("Bolt", -2.9, -6.35); L.help("Motor", -11.4, -4.35)
    m = L.machine
    chain(m, -2.95, -6.35, 8.85, -6.85)
    body = m.block(-12.0, -4.35, 6.0, 2.0)
    w1 = m.wheel(-14.3, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-11.4, -4.35, 1.0, layer=BACK)
    m.bolt(-14.3, -4.35, body, w1)
    m.motor(-11.4, -4.35, body, w2)
    return L




def arc_chain(m, x0, y0, x1, y1, rise, link=2.0):
    """Links along an arc from (x0, y0) over to (x1, y1), `rise` above the straight line at the
    middle, about 0.9 of a length apart, bolted to each other and at both ends to the background."""
    import math
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    d = math.hypot(x1 - x0, y1 - y0)
    # The circle through both ends and the top of the arc.
    r = (d * d / 4 + rise * rise) / (2 * rise)
    nx, ny = -(y1 - y0) / d, (x1 - x0) / d
    cx, cy = mx + nx * (rise - r), my + ny * (rise - r)
    a0 = math.atan2(y0 - cy, x0 - cx)
    a1 = math.atan2(y1 - cy, x1 - cx)
    if a1 > a0:
        a1 -= 2 * math.pi
    arc = r * (a0 - a1)
    n = max(2, int(round((arc - link) / (0.9 * link))) + 1)
    step = (arc - link) / (n - 1)
    ids, ends = [], []
    for i in range(n):
        s = link / 2 + i * step
        a = a0 - s / r
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        rot = math.degrees(a) - 90
        ids.append(m.block(round(px, 3), round(py, 3), link, 0.4, rot=round(rot, 2),
                           layer=FRONT if i % 2 == 0 else BACK))
        ends.append(s)
    for i in range(n - 1):
        a = a0 - (ends[i] + step / 2) / r
        m.bolt(round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3), ids[i + 1], ids[i])
    for s, k in ((0.3, 0), (arc - 0.3, -1)):
        a = a0 - s / r
        m.bolt(round(cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3), ids[k], 0)
    return ids


def sagging_chain():
    L = Level("Hanging low: a star waits deep in the red chasm, below the line from rim to rim.")
    L.ground(-21, -7)
    L.ramp(-12, -3, -10, 6); L.wall(-17.5, -2, 1, 8); L.figure(-15.6, -0.1)
    L.ground(8, 22, top=-14)
    L.red(0.5, -14, 15, 16)
    L.zone(14, -12.5); L.wall(17.5, -12, 1, 4)
    L.star(-4.5, -6.2); L.star(0.8, -11.6); L.star(10.5, -13.0)
    L.help("Bolt", -6.7, -5.8); L.help("Bolt", 7.7, -13.8)
    arc_chain(L.machine, -7.0, -5.8, 8.0, -13.8, 2.6)
    return L


# Drafts: glass_swing (a second glass-and-swing level after 30; the sagging chain took its place).
LEVELS = [rope_bridge, chain_slide, chain_swing, cantilever_chain, sagging_chain, car_bridge]
