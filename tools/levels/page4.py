"""Levels from 28 on: machines in stages, the two build layers, tight tool counts."""
from levelkit import Level, FRONT, BACK


def dominoes():
    L = Level("Dominoes: knock the first loose box and each one topples the next; the last falls across the chasm as a bridge.")
    L.ground(-21, 3)
    L.ramp(-14, -3, -8, 6); L.wall(-18.5, -2, 1, 8); L.figure(-16.6, -0.3)
    for x in (-5.0, -2.4, 0.2):
        L.box(x, -3.5, 0.5, 5.0)
    L.box(2.6, -2.0, 0.5, 8.0)
    L.ground(9, 22, top=-6.5)
    L.zone(13, -5); L.wall(16.5, -4.5, 1, 4)
    L.star(-1.5, -4.8); L.star(5, -5.3); L.star(10.5, -5.4)
    L.help("Rectangle", -8.5, 1.5); L.help("Bolt", -6.4, 1.5)
    m = L.machine
    h = m.block(-8.5, 1.5, 4.6, 0.7)
    m.bolt(-6.4, 1.5, h, 0)
    return L


def jet_glass():
    L = Level("Shatter: glass only breaks on glass, and the loose pane is out of reach of any hammer. Send a jet to shove it into the stuck one.")
    L.ground(-21, 1.3)
    L.ground(1.3, 2.7, top=-7)
    L.ground(2.7, 21)
    L.ramp(-12, -3, -10, 6); L.wall(-17.5, -2, 1, 8); L.figure(-15.6, -0.1)
    L.glass(2.0, -5.8)
    L.glass(5.0, -4.8)
    L.zone(13, -4.5); L.wall(16.5, -4, 1, 4)
    L.red(3, 2, 12, 4)
    L.star(-4, -4.9); L.star(3.6, -4.9); L.star(9, -4.9)
    L.help("Finger", 10.0, -5.45)
    m = L.machine
    m.jet(10.0, -5.45, rot=180)
    return L


def stair_conveyor():
    L = Level("Uphill conveyor: the home is on a high ledge; motor-driven wheels on the background, each a step higher, pass the figure up to it.")
    L.ground(-21, 21)
    L.ground(-21, -6.3, top=-2.5, depth=3.5)
    L.ramp(-10.3, -1.5, -8, 2); L.wall(-14.8, -0.5, 1, 5); L.figure(-13.0, -0.1)
    L.ground(4.1, 21, top=-0.6)
    L.zone(11.5, 0.9); L.wall(15, 1.4, 1, 4)
    L.star(-2.3, -1.2); L.star(2.3, 0.0); L.star(8.5, 0.2)
    L.knob = -1.0
    m = L.machine
    for i, (x, y) in enumerate(((-4.6, -4.3), (-2.3, -3.6), (0.0, -2.9), (2.3, -2.2))):
        L.help("Circle", x, y)
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    return L


def double_drawbridge():
    L = Level("Two towers: the chasm is too wide for one tower; stand a tall block on each side, bolted at the foot, and let both fall onto the pillar in the middle.")
    L.ground(-21, -5)
    L.ramp(-13, -2, -10, 8); L.wall(-18.5, -1, 1, 10); L.figure(-16.6, 1.6)
    L.ground(9, 22, top=-6)
    L.red(2, -12, 14, 12)
    L.wall(2, -9.9, 1.2, 8)
    L.zone(14, -4.5); L.wall(17.5, -4, 1, 4)
    L.star(-0.5, -5.0); L.star(4.5, -5.0); L.star(11.5, -4.9)
    L.help("Bolt", -4.75, -5.6); L.help("Bolt", 8.75, -5.6)
    m = L.machine
    a = m.block(-4.24, -2.0, 0.3, 8.0, rot=-8)
    m.bolt(-4.75, -5.6, a, 0)
    b = m.block(8.24, -2.0, 0.3, 8.0, rot=8, layer=BACK)
    m.bolt(8.75, -5.6, b, 0)
    return L


# dominoes is a draft: the last box slides into the chasm.
# stair_conveyor is a draft: the figure spins on the rising wheels and rolls back.
LEVELS = [jet_glass, double_drawbridge]
