"""Levels from 28 on: machines in stages, the two build layers, tight tool counts."""
from levelkit import Level, FRONT, BACK, chain_chasm, glass_notch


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
    glass_notch(L, 5.0)
    L.zone(13, -4.5); L.wall(16.5, -4, 1, 4)
    L.red(3, 2, 12, 4)
    L.star(-4, -4.9); L.star(3.6, -4.9); L.star(9, -4.9)
    L.help("Finger", 12.0, -5.45)
    m = L.machine
    m.jet(12.0, -5.45, rot=180)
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
def post_and_shelf():
    L = Level("Two stages: a pendulum knocks the figure off its post, and a shelf riveted below catches it and rolls it down to the home.")
    L.ground(-21, 21, top=-9)
    L.wall(-4, -5.5, 1, 7)
    L.figure(-4, -1.2)
    L.red(2.0, -7.5, 5, 3)
    L.zone(12, -7.5); L.wall(15.5, -7, 1, 4)
    L.star(-2.4, -1.3); L.star(4.5, -3.2); L.star(9.5, -5.35)
    L.help("Bolt", -4.0, 8.0); L.help("Rectangle", 3.5, -4.4)
    m = L.machine
    arm = m.block(-8.3, 8.0, 9.0, 0.6)
    m.bolt(-4.0, 8.0, arm, 0)
    head = m.block(-12.0, 8.0, 1.6, 1.6, layer=BACK)
    m.rivet(-12.0, 8.0, head, arm)
    shelf = m.block(3.5, -4.4, 13.5, 0.5, rot=-14)
    m.rivet(3.5, -4.4, shelf, 0)
    return L


def bridge_then_car():
    L = Level("Bridge, then drive: a tower bolted on the far side falls across the chasm, and the car behind the figure pushes it over.")
    L.ground(-21, -2)
    L.ground(-2, -1, top=-6.5)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(-3.5, -5.15)
    L.ground(7, 22)
    L.red(3, -9, 8, 6)
    L.zone(14, -4.5); L.wall(17.5, -4, 1, 4)
    L.star(1.5, -4.9); L.star(5, -4.9); L.star(11, -4.9)
    L.knob = 1.0
    L.help("Bolt", 7.3, -5.6); L.help("Motor", -9.2, -4.35)
    m = L.machine
    t = m.block(6.62, -1.07, 0.5, 9.6, rot=8)
    m.bolt(7.3, -5.6, t, 0)
    body = m.block(-11.0, -4.35, 6.0, 2.0)
    w1 = m.wheel(-12.8, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-9.2, -4.35, 1.0, layer=BACK)
    m.bolt(-12.8, -4.35, body, w1)
    m.motor(-9.2, -4.35, body, w2)
    return L


def elevator_shaft():
    L = Level("Elevator: the figure waits at the bottom of a shaft; a block with a jet riveted under it rises between the walls and the roof turns the figure out onto the ledge.")
    L.ground(-21, 21, top=-8)
    L.wall(-2.1, -0.5, 1.0, 15)
    L.wall(2.1, -4.5, 1.0, 7)
    L.ground(2.6, 21, top=-1.0, depth=7)
    L.plank(1.0, 5.5, 8.5, 0.5, rot=-25)
    L.figure(0.0, -5.2)
    L.zone(9, 0.5); L.wall(12.5, 1, 1, 4)
    L.star(0, -3); L.star(3.5, 1.5); L.star(6.5, -0.6)
    L.help("Finger", 0.0, -7.3)
    m = L.machine
    deck = m.block(0.0, -6.4, 2.9, 0.6)
    j = m.jet(0.0, -7.3, rot=90, layer=BACK)
    m.rivet(0.0, -6.5, j, deck)
    return L


def funnel():
    L = Level("Funnel: the figure drops from the ledge far from home; two shelves riveted to the background catch it and tip it back the other way.")
    L.ground(-21, -10, top=7, depth=19)
    L.wall(-20.5, 9, 1, 4)
    L.ramp(-13, 8.0, -6, 2)
    L.figure(-15.6, 9.0)
    L.ground(-10, 21, top=-12)
    L.red(-9.0, 1.0, 2.0, 10)
    L.zone(-6.5, -10.5, 4, 3)
    L.star(-2, 4.0); L.star(9.2, -1.0); L.star(-5.5, -8.8)
    L.help("Rectangle", 0, 3.0); L.help("Rectangle", 4.3, -4.9)
    m = L.machine
    a = m.block(0.0, 3.0, 16.0, 0.6, rot=-14)
    m.rivet(0.0, 3.0, a, 0)
    w = m.block(10.6, -0.5, 0.6, 7.0, layer=BACK)
    m.rivet(10.6, -0.5, w, 0)
    b = m.block(4.3, -4.9, 15.0, 0.6, rot=22)
    m.rivet(4.3, -4.9, b, 0)
    return L


def catapult_wall():
    L = Level("Over the wall: a motor swings a long arm up against the stone and throws the figure over the high wall.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.wall(5.0, -2.6, 1.2, 6.8)
    L.figure(-5.8, -3.2)
    L.disc(-2.4, -1.9, 0.8)
    L.zone(11, -4.5); L.wall(14.5, -4, 1, 4)
    L.star(-3.5, 1.0); L.star(1.5, 3.5); L.star(9, 0.5)
    L.knob = 1.0
    L.help("Motor", 0.0, -4.5)
    m = L.machine
    arm = m.block(-3.4, -4.5, 7.6, 0.8)
    m.motor(0.0, -4.5, arm, 0)
    lip = m.block(-7.0, -4.0, 0.4, 1.0, layer=BACK)
    m.rivet(-7.0, -4.4, lip, arm)
    return L


def conveyor_drop():
    L = Level("Conveyor and drop: motor-driven wheels carry the figure across the red pit and drop it into the home below the far rim.")
    L.ground(-21, -4)
    L.ramp(-10, -4.5, -8, 3); L.wall(-14.5, -3.5, 1, 5); L.figure(-12.8, -2.6)
    L.red(3.5, -10, 15, 8)
    L.ground(11, 22, top=-11)
    L.ground(-4, 11, top=-13)
    L.wall(6.0, -11.2, 0.8, 3.6)
    L.zone(8.6, -11.5, 3.6, 3)
    L.wall(11.5, -7.5, 1, 7)
    L.star(-1.5, -5.6); L.star(4.0, -6.2); L.star(8.4, -9.0)
    L.knob = 1.0
    m = L.machine
    # The first roller's top just under the rim, so the figure rolls onto it and never meets it
    # below its middle; close together, so it never settles between two, where both would only
    # spin it.
    for i, (x, y) in enumerate(((-2.3, -7.65), (-0.3, -7.95), (1.7, -8.25), (3.7, -8.55))):
        L.help("Circle", x, y)
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    return L


def long_nose():
    L = Level("Long nose: the low beam stops the car, so rivet a long, low block on its front that reaches under the beam and pushes the figure home.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(2.0, -5.15)
    L.plank(6.5, -3.0, 7.0, 0.6)
    L.zone(12.5, -4.5); L.wall(16, -4, 1, 4)
    L.star(4.5, -4.9); L.star(7.5, -4.9); L.star(10.5, -4.9)
    L.knob = 1.0
    L.help("Rectangle", -3.8, -5.1)
    m = L.machine
    body = m.block(-11.5, -4.35, 7.0, 2.0)
    w1 = m.wheel(-13.3, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-10.5, -4.35, 1.0, layer=BACK)
    m.bolt(-13.3, -4.35, body, w1)
    m.motor(-10.5, -4.35, body, w2)
    nose = m.block(-3.8, -5.1, 9.6, 0.8, layer=BACK)
    m.rivet(-8.6, -5.1, nose, body)
    m.rivet(-8.1, -5.1, nose, body)
    return L


def hammer_fill():
    L = Level("Clear the way and fill the gap: the hammer nudges the loose box off the shelf into the pit before the figure rolls by.")
    L.ground(-21, 0.5)
    L.ramp(-12, -4, -10, 4); L.wall(-17.5, -3, 1, 6); L.figure(-15.6, -1.4)
    L.ground(0.5, 3.5, top=-7.6)
    L.ground(3.5, 22)
    L.plank(-0.15, -1.0, 1.3, 0.5)
    L.box(0.3, 0.0, 2.4, 1.5)
    L.zone(11, -4.5); L.wall(14.5, -4, 1, 4)
    L.star(-4, -4.9); L.star(2.0, -4.9); L.star(7, -4.9)
    L.help("Rectangle", -4.15, 4.7); L.help("Bolt", -1.8, 4.7)
    m = L.machine
    h = m.block(-4.15, 4.7, 5.1, 0.7)
    m.bolt(-1.8, 4.7, h, 0)
    return L


def glass_pendulum():
    L = Level("Glass and a pendulum: a pane stuck in the notch blocks the way; a pendulum bolted high up swings through the loose pane and drives it into the stuck one.")
    glass_notch(L, 5.2)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.red(5, 3, 8, 6)
    L.star(-4, -4.9); L.star(3.6, -4.9); L.star(9, -4.9)
    L.help("Bolt", 6.6, 1.0)
    m = L.machine
    arm = m.block(9.0, 1.0, 5.4, 0.7)
    m.bolt(6.6, 1.0, arm, 0)
    return L


def switchback():
    L = Level("Switchback: three shelves riveted to the background carry the falling figure right, left and right again, down to the home.")
    L.ground(-21, -12, top=8, depth=21)
    L.wall(-20.5, 10, 1, 4)
    L.ramp(-15, 9.0, -6, 2)
    L.figure(-17.6, 10.0)
    L.ground(-12, 21, top=-13)
    L.wall(9.3, -11.5, 0.8, 3)
    L.zone(12.0, -11.5, 4, 3); L.wall(14.6, -10, 1, 6)
    L.star(-3, 6.4); L.star(1, 0.8); L.star(6, -6.5)
    L.help("Rectangle", -3.00, 5.20); L.help("Rectangle", 0.10, -0.20); L.help("Rectangle", -0.45, -6.70)
    m = L.machine
    a = m.block(-3.00, 5.20, 17.57, 0.6, rot=-11.8)
    m.rivet(-3.00, 5.20, a, 0)
    w1 = m.block(8.0, 3.0, 0.6, 6.0, layer=BACK)
    m.rivet(8.0, 3.0, w1, 0)
    b = m.block(0.10, -0.20, 17.38, 0.6, rot=12.0)
    m.rivet(0.10, -0.20, b, 0)
    w2 = m.block(-10.8, -3.0, 0.6, 6.0, layer=BACK)
    m.rivet(-10.8, -3.0, w2, 0)
    c = m.block(-0.45, -6.70, 22.38, 0.6, rot=-11.9)
    m.rivet(-0.45, -6.70, c, 0)
    return L


# Drafts that do not win yet: stair_conveyor (the figure spins on the rising wheels and rolls
# back), hammer_fill (a block swings too weakly to shift the box).
# bridge_then_car is a draft: the fallen tower stops short and the figure drops into the notch.
# elevator_shaft is a draft: the jet pins the figure under the roof.
LEVELS = [jet_glass, double_drawbridge, post_and_shelf, funnel, catapult_wall, conveyor_drop, long_nose, glass_pendulum, switchback]
