"""Harder levels: two ideas in one machine, more than one way home."""
import math

from levelkit import Level, FRONT, BACK, chain_chasm, glass_notch
from page5 import chain


def tower(m, pivot_x, lean_left, length=8.0, width=0.3, pivot_y=-5.6, layer=FRONT, lean=8):
    """A tall block bolted at its foot, leaning the way it is to fall."""
    rot = lean if lean_left else -lean
    ax, ay = -math.sin(math.radians(rot)), math.cos(math.radians(rot))
    d = length / 2 - 0.35
    b = m.block(round(pivot_x + ax * d, 3), round(pivot_y + ay * d, 3), width, length, rot=rot, layer=layer)
    m.bolt(pivot_x, pivot_y, b, 0)
    return b


def two_drawbridges():
    L = Level("Two chasms: one tower on the far side of each, bolted at the foot, falls across in turn.")
    L.ground(-21, -9)
    L.ramp(-13.5, -4, -10, 4); L.wall(-19, -3, 1, 6); L.figure(-17.1, -1.4)
    L.ground(-2, 1)
    L.ground(8, 22, top=-6)
    L.red(-5.5, -12, 7, 12); L.red(4.5, -12, 7, 12)
    L.zone(14, -4.5); L.wall(17.5, -4, 1, 4)
    L.star(-5.5, -5.0); L.star(4.5, -5.0); L.star(11, -4.9)
    L.help("Bolt", -2.25, -5.6); L.help("Bolt", 8.25, -5.6)
    m = L.machine
    tower(m, -2.25, True, length=8.0, lean=16)
    tower(m, 8.25, True, length=8.0, lean=16)
    return L


def bridge_then_zip():
    L = Level("Bridge, then zip line: a chain bridge over the first chasm, and a chain from the far ledge down over the red pit to home.")
    L.ground(-21, -9, top=0)
    L.ramp(-14, 1.5, -8, 3); L.wall(-19, 2.5, 1, 5); L.figure(-16.8, 3.4)
    L.ground(-1, 4, top=0, depth=14)
    L.red(-5, -8.4, 8, 15.6)
    L.ground(4, 22, top=-12)
    L.red(7, -8.5, 6, 7)
    L.ground(14, 22, top=-7)
    L.zone(17.5, -5.5); L.wall(21, -5, 1, 4)
    L.star(-5, -0.6); L.star(8, -2.5); L.star(15.5, -5.9)
    L.help("Bolt", -8.7, -0.35); L.help("Bolt", 4.3, -0.35)
    m = L.machine
    chain(m, -8.95, -0.35, -1.05, -0.35)
    chain(m, 4.3, -0.3, 14.0, -6.6)
    return L


def pendulum_conveyor():
    L = Level("Knock and carry: a pendulum knocks the figure off its post onto a conveyor of motor-driven wheels that carries it over the red pit.")
    L.ground(-21, -6)
    L.wall(-9.5, -4.5, 1, 3)
    L.figure(-9.5, -2.15)
    L.red(-1.35, -12.2, 9.3, 3.6)
    L.ground(3.3, 22, top=-8.6)
    L.ground(-6, 3.3, top=-14)
    L.zone(12, -7.1); L.wall(15.5, -6.6, 1, 4)
    # A wall over the pit down to just above the rollers: nothing thrown from the post passes under it
    # and still clears the pit, and nothing goes over it.
    L.wall(-0.15, 9.4, 6.7, 28)
    L.star(-8.0, -2.5); L.star(0.9, -5.8); L.star(9, -7.5)
    L.knob = 1.0
    L.help("Bolt", -11.4, 6.0)
    m = L.machine
    arm = m.block(-15.6, 6.0, 8.4, 0.6)
    m.bolt(-11.6, 6.0, arm, 0)
    # Rollers close together, the first one's top just under the ledge: the figure rides from top
    # to top and never sinks between two, where both would only spin it.
    for i, (x, y) in enumerate(((-4.25, -7.75), (-2.3, -7.95), (-0.35, -8.15), (1.6, -8.35))):
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    return L


def tower_and_car():
    L = Level("Bridge, then drive: a tower on the far side falls across the chasm, and a car pushes the figure over it.")
    L.ground(-21, -3.2)
    L.ground(-3.2, -2.2, top=-6.35)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(-4.8, -5.15)
    L.ground(5, 22, top=-6.8)
    L.red(1, -12, 8, 11)
    L.zone(12, -5.3); L.wall(15.5, -4.8, 1, 4)
    L.star(-1, -5.4); L.star(3, -5.6); L.star(9, -5.7)
    L.knob = 1.0
    L.help("Bolt", 5.25, -6.4); L.help("Motor", -11.4, -4.35)
    m = L.machine
    tower(m, 5.25, True, length=8.2, pivot_y=-6.4, lean=14)
    body = m.block(-12.0, -4.35, 6.0, 2.0)
    w1 = m.wheel(-14.3, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-11.4, -4.35, 1.0, layer=BACK)
    m.bolt(-14.3, -4.35, body, w1)
    m.motor(-11.4, -4.35, body, w2)
    return L


def glass_conveyor():
    L = Level("Glass on a belt: wheels on motors, fixed high on the background, carry the loose pane off their end onto the stuck one, and the way opens below.")
    L.ground(-21, 1.3)
    L.ground(1.3, 2.7, top=-7)
    L.ground(2.7, 21)
    L.ramp(-12, -3, -14, 6); L.wall(-19.5, -2, 1, 8); L.figure(-17.6, -0.4)
    L.glass(2.0, -5.8)
    L.glass(10.4, 0.2)
    L.zone(15, -4.5); L.wall(18.5, -4, 1, 4)
    L.star(-3, -4.9); L.star(3.6, -4.9); L.star(12.5, -4.9)
    L.knob = 1.0
    m = L.machine
    for i, (x, y) in enumerate(((10.4, -2.6), (7.8, -2.4), (5.2, -2.2), (2.6, -2.0))):
        L.help("Circle", x, y)
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    return L


def shelf_and_bridge():
    L = Level("Drop, roll and cross: a riveted shelf catches the figure falling off the ledge and rolls it onto a chain bridge over the red chasm.")
    L.ground(-21, -12, top=6, depth=17)
    L.wall(-20.5, 8, 1, 4)
    L.ramp(-15, 7.0, -6, 2)
    L.figure(-17.6, 8.0)
    L.ground(-12, -1, top=-11)
    L.red(-6.5, -3, 11, 8)
    L.ground(-1, 3, top=-2, depth=9)
    L.red(8, -8, 10, 12)
    L.ground(13, 22, top=-2.5, depth=9)
    L.zone(17, -1); L.wall(20.5, -0.5, 1, 4)
    L.star(-7, 3.2); L.star(8, -2.5); L.star(15, -1.4)
    L.help("Rectangle", -5.6, 2.2); L.help("Bolt", 3.3, -2.35)
    m = L.machine
    sh = m.block(-5.6, 2.2, 12.0, 0.6, rot=-18)
    m.rivet(-5.6, 2.2, sh, 0)
    chain(m, 3.05, -2.35, 12.95, -2.85)
    return L


def catapult_funnel():
    L = Level("Throw and catch: a motor catapult throws the figure high, and a shelf riveted in the air catches it and rolls it down to the home.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.figure(-3.2, -3.2)
    L.disc(0.88, -2.38, 0.8)
    L.wall(6.5, -3.5, 1, 5)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.star(-1.2, 1.0); L.star(4.0, 4.0); L.star(10, 1.0)
    L.knob = -1.0
    L.help("Motor", 3.0, -4.5); L.help("Rectangle", 8.5, 2.5)
    m = L.machine
    arm = m.block(-0.6, -4.5, 7.6, 0.8)
    m.motor(3.0, -4.5, arm, 0)
    lip = m.block(-4.2, -4.0, 0.4, 1.0, layer=BACK)
    m.rivet(-4.2, -4.4, lip, arm)
    sh = m.block(8.5, 2.5, 9.0, 0.6, rot=-25)
    m.rivet(8.5, 2.5, sh, 0)
    return L


def zip_and_tower():
    L = Level("Zip line, then a drawbridge: ride a chain down from the high ledge, then a tower on the far side has fallen across the last chasm.")
    L.ground(-21, -10, top=4, depth=15)
    L.wall(-20.5, 6, 1, 4)
    L.ramp(-14, 5.0, -8, 2); L.figure(-16.6, 6.0)
    L.red(-5, -7, 10, 14)
    L.ground(0, 5, top=-6, depth=8)
    L.red(9, -10, 8, 8)
    L.ground(13, 22, top=-6.8)
    L.zone(17, -5.3); L.wall(20.5, -4.8, 1, 4)
    L.star(-5, 1.0); L.star(9, -5.6); L.star(15, -5.7)
    L.help("Bolt", -9.7, 3.8); L.help("Bolt", 13.25, -6.4)
    m = L.machine
    chain(m, -9.8, 3.8, 0.6, -5.6)
    tower(m, 13.25, True, length=8.6, pivot_y=-6.4, lean=14)
    return L


def pendulum_bridge():
    L = Level("Knock and cross: a pendulum knocks the figure off its post onto a chain bridge that carries it over the red chasm.")
    L.ground(-21, -4)
    L.wall(-7.0, -4.5, 1, 3)
    L.figure(-7.0, -2.15)
    L.red(3, -12, 14, 12)
    L.ground(10, 22, top=-7.2)
    L.zone(15, -5.7); L.wall(18.5, -5.2, 1, 4)
    L.star(-2, -5.4); L.star(5, -5.8); L.star(12.5, -6.1)
    L.help("Bolt", -9.2, 6.0); L.help("Bolt", -3.7, -5.8)
    m = L.machine
    arm = m.block(-13.2, 6.0, 8.4, 0.6)
    m.bolt(-9.2, 6.0, arm, 0)
    chain(m, -3.95, -6.35, 9.85, -6.85)
    return L


def double_rope():
    L = Level("Two spans: the chasm is too wide for one chain; hang two, from each edge to the stone pillar in the middle.")
    L.ground(-21, -8)
    L.ramp(-14, -4.5, -8, 3); L.wall(-18.5, -3.5, 1, 5); L.figure(-16.8, -2.6)
    L.wall(2.0, -10.2, 1.6, 7)
    L.ground(12, 22, top=-7.0)
    L.red(-3, -12, 10, 12); L.red(7, -12, 9, 12)
    L.zone(16.5, -5.5); L.wall(20, -5, 1, 4)
    L.star(-3, -5.8); L.star(7, -6.3); L.star(14, -6.0)
    L.help("Bolt", -7.75, -6.35); L.help("Bolt", 2.0, -6.35)
    m = L.machine
    chain(m, -7.95, -6.35, 1.9, -6.35)
    chain(m, 2.1, -6.45, 11.85, -6.85)
    return L


def shelf_billiards():
    L = Level("Roll and strike: a shelf riveted below the ledge turns the falling ball towards the figure, and the ball knocks it home.")
    L.ground(-21, -8, top=4, depth=10)
    L.wall(-20.5, 6, 1, 4)
    L.ramp(-11, 5.0, -6, 2)
    L.ball(-13.0, 6.5, 1.5)
    L.ground(-8, -5, top=-6)
    L.ground(-5, -1, top=-9)
    L.ground(-1, 21, top=-6)
    L.figure(3.0, -5.15)
    L.zone(10, -4.5); L.wall(13.5, -4, 1, 4)
    L.star(5, -4.9); L.star(6.5, -4.9); L.star(8, -4.9)
    L.help("Rectangle", -3.25, -4.0)
    m = L.machine
    sh = m.block(-3.25, -4.0, 9.0, 0.5, rot=-20)
    m.rivet(-3.25, -4.0, sh, 0)
    return L


def zip_to_tower():
    L = Level("Over and down: a tower falls across the first chasm, and a chain from the far rim down to the low ground carries the figure on.")
    L.ground(-21, -9)
    L.ramp(-14.5, -4, -10, 4); L.wall(-19.5, -3, 1, 6); L.figure(-18.0, -1.4)
    L.red(-5.5, -12, 7, 12)
    L.ground(-2, 2)
    L.red(8, -10, 12, 5)
    L.ground(2, 22, top=-13)
    L.zone(16, -11.5); L.wall(19.5, -11, 1, 4)
    L.star(-5.5, -5.0); L.star(6, -7.5); L.star(13, -11.8)
    L.help("Bolt", -2.25, -5.6); L.help("Bolt", 2.3, -6.3)
    m = L.machine
    tower(m, -2.25, True, length=8.0, lean=16)
    chain(m, 2.3, -6.3, 13.0, -12.8)
    return L


def zigzag_zip():
    L = Level("Down the cliff: two chains, one from the top ledge down to the right and one back down to the left, lower the figure to the home at the foot.")
    L.ground(-21, -10, top=8, depth=21)
    L.wall(-20.5, 10, 1, 4)
    L.ramp(-14, 9.0, -8, 2); L.figure(-16.6, 10.0)
    L.red(0, 0, 16, 8)
    L.ground(-10, 21, top=-13)
    L.zone(-8.0, -11.5, 4, 3)
    L.star(-3, 5.5); L.star(4, -3.4); L.star(-8.25, -9.4)
    L.help("Bolt", -9.7, 7.8); L.help("Bolt", 10.9, -1.5)
    m = L.machine
    chain(m, -9.8, 7.8, 9.0, 0.6)
    w = m.block(11.6, 0.5, 0.5, 5.0, layer=BACK)
    m.rivet(11.6, 0.5, w, 0)
    chain(m, 11.2, -1.4, -7.0, -8.6)
    return L


def swing_and_shelf():
    L = Level("Swing and catch: a chain swing knocks the figure off its post, and a shelf riveted over the red pit rolls it home.")
    L.ground(-21, -3)
    L.wall(-4.0, -4.5, 1, 3)
    L.figure(-4.0, -2.15)
    L.red(3, -11.25, 12, 5.5)
    L.ground(-3, 9, top=-14)
    L.ground(9, 22, top=-8)
    L.zone(14, -6.5); L.wall(17.5, -6, 1, 4)
    L.star(-1, -3.0); L.star(4, -5.0); L.star(11.5, -7.0)
    L.help("Bolt", -6.0, 6.0); L.help("Rectangle", 2.75, -5.80)
    m = L.machine
    ids = chain(m, -6.0, 6.0, -14.0, 6.0, anchor1=False)
    head = m.block(-14.4, 6.0, 1.8, 1.8, layer=BACK if len(ids) % 2 == 1 else FRONT)
    m.rivet(-14.1, 6.0, head, ids[-1])
    sh = m.block(2.75, -5.80, 12.62, 0.5, rot=-16.6)
    m.rivet(2.75, -5.80, sh, 0)
    return L


def downhill_bridge():
    L = Level("Start high, cross low: nothing may be built near the figure; the car comes down from the shelf and pushes it over a chain bridge.")
    L.ground(-21, 1)
    L.wall(-20.5, -3.5, 1, 5)
    L.ground(-21, -11, top=-3.5, depth=2.5)
    L.ramp(-5.0, -4.75, -12, 2.5)
    L.red(1.0, -2.0, 6, 8)
    L.figure(0.0, -5.15)
    L.red(7, -12, 12, 12)
    L.ground(13, 22, top=-7.2)
    L.zone(17, -5.7); L.wall(20.5, -5.2, 1, 4)
    L.star(3, -5.6); L.star(9, -5.9); L.star(15, -6.2)
    L.knob = 1.0
    L.help("Motor", -14.4, -1.85); L.help("Bolt", 1.3, -6.35)
    m = L.machine
    car_body = m.block(-15.0, -1.85, 6.0, 2.0)
    w1 = m.wheel(-17.3, -1.85, 1.0, layer=BACK)
    w2 = m.wheel(-14.4, -1.85, 1.0, layer=BACK)
    m.bolt(-17.3, -1.85, car_body, w1)
    m.motor(-14.4, -1.85, car_body, w2)
    chain(m, 1.05, -6.35, 12.85, -6.85)
    return L


def pendulum_tower():
    L = Level("Knock and cross: a pendulum knocks the figure off its post, and a tower on the far side has fallen across the chasm for it.")
    L.ground(-21, -3.2)
    L.ground(-3.2, -2.2, top=-6.35)
    L.wall(-7.0, -4.5, 1, 3)
    L.figure(-7.0, -2.15)
    L.red(1, -12, 8, 11)
    L.ground(5, 22, top=-6.8)
    L.zone(12, -5.3); L.wall(15.5, -4.8, 1, 4)
    L.star(-3, -5.3); L.star(2, -5.6); L.star(9, -5.7)
    L.help("Bolt", -9.2, 6.0); L.help("Bolt", 5.25, -6.4)
    m = L.machine
    arm = m.block(-13.2, 6.0, 8.4, 0.6)
    m.bolt(-9.2, 6.0, arm, 0)
    tower(m, 5.25, True, length=8.2, pivot_y=-6.4, lean=14)
    return L


def conveyor_zip():
    L = Level("Carry and ride: a conveyor of motor-driven wheels lifts nothing, but carries the figure to the cliff edge, where a chain takes it down to the home.")
    L.ground(-21, -4)
    L.ramp(-11, -4.5, -8, 3); L.wall(-15.5, -3.5, 1, 5); L.figure(-13.8, -2.6)
    L.red(1.5, -12.3, 11, 3.4)
    L.ground(9, 22, top=-13)
    L.zone(17.5, -11.5, 4, 3)
    L.star(0, -5.5); L.star(11, -8.3); L.star(16, -10.8)
    L.knob = 1.0
    L.help("Bolt", 7.5, -8.0)
    m = L.machine
    for i, (x, y) in enumerate(((-2.3, -7.55), (0.3, -7.95), (2.9, -8.35), (5.5, -8.75))):
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    chain(m, 7.4, -8.0, 17.0, -12.6)
    return L


def grand_tour():
    L = Level("The long way home: a shelf off the ledge, a chain over the first chasm, a tower across the second.")
    L.ground(-21, -13, top=5, depth=16)
    L.wall(-20.5, 7, 1, 4)
    L.ramp(-16, 6.0, -6, 2); L.figure(-18.6, 7.0)
    L.ground(-13, -8, top=-11)
    L.ground(-8, -3, top=-3, depth=10)
    L.red(0.5, -9, 7, 12)
    L.ground(4, 7, top=-3, depth=10)
    L.ground(7, 8, top=-3.35, depth=10)
    L.red(11.5, -9, 7, 12)
    L.ground(15, 22, top=-3.8, depth=10)
    L.zone(18.5, -2.3); L.wall(21.5, -1.8, 1, 4)
    L.star(-9, 0.5); L.star(0.5, -2.6); L.star(12, -2.9)
    L.help("Rectangle", -9.10, -0.50); L.help("Bolt", -2.75, -3.35); L.help("Bolt", 15.25, -3.4)
    m = L.machine
    sh = m.block(-9.10, -0.50, 7.62, 0.5, rot=-23.2)
    m.rivet(-9.10, -0.50, sh, 0)
    chain(m, -2.95, -3.35, 3.95, -3.35)
    tower(m, 15.25, True, length=8.2, pivot_y=-3.4, lean=14)
    return L


def jet_bridge():
    L = Level("Jet across: a chain bridge over the chasm, and a jet car with free wheels shoves the figure over it.")
    chain_chasm(L)
    L.help("Bolt", -2.7, -6.35); L.help("Finger", -12.0, -4.6)
    m = L.machine
    chain(m, -2.95, -6.35, 8.85, -6.85)
    body = m.block(-12.0, -4.35, 5.0, 1.4)
    w1 = m.wheel(-14.2, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-9.8, -4.35, 1.0, layer=BACK)
    m.bolt(-14.2, -4.35, body, w1)
    m.bolt(-9.8, -4.35, body, w2)
    j = m.jet(-12.0, -4.6, layer=BACK)
    m.rivet(-12.2, -4.6, j, body)
    return L


def pendulum_zip():
    L = Level("Knock and ride: a pendulum knocks the figure off the post at the cliff top onto a chain that runs down to the home.")
    L.ground(-21, -4, top=2, depth=14)
    L.wall(-6.0, 3.5, 1, 3)
    L.figure(-6.0, 5.85)
    L.red(5, -6, 18, 10)
    L.ground(-4, 22, top=-12)
    L.zone(15, -10.5); L.wall(18.5, -10, 1, 4)
    L.star(-1.5, 1.2); L.star(6, -4.6); L.star(12.5, -9.5)
    L.help("Bolt", -8.3, 13.0); L.help("Bolt", -3.7, 1.8)
    m = L.machine
    arm = m.block(-12.3, 13.0, 8.4, 0.6)
    m.bolt(-8.3, 13.0, arm, 0)
    chain(m, -3.8, 1.8, 14.0, -11.6)
    return L


# Drafts: glass_conveyor (the pane tumbles on the wheels and arrives too late), catapult_funnel
# (the throw wins without the shelf).
LEVELS = [two_drawbridges, bridge_then_zip, pendulum_conveyor, tower_and_car, shelf_and_bridge, zip_and_tower, pendulum_bridge, double_rope, shelf_billiards, zip_to_tower, zigzag_zip, swing_and_shelf, downhill_bridge, pendulum_tower, conveyor_zip, grand_tour, jet_bridge, pendulum_zip]
