"""Levels 25-36: jets, glass figures, chains."""
from levelkit import Level, FRONT, BACK, chain_chasm, glass_notch


def l25():
    L = Level("Jet car: no motor this time; a jet riveted on a block with two free wheels drives the figure along the flat and over the hump.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.ramp(2, -5.5, 4, 1); L.ramp(6, -5.5, -4, 1)
    L.figure(-4.5, -5.15)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.star(0, -4.9); L.star(4, -4.4); L.star(9, -4.9)
    L.help("Finger", -10.0, -4.6)
    m = L.machine
    body = m.block(-10.0, -4.35, 5.0, 1.4)
    w1 = m.wheel(-12.2, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-7.8, -4.35, 1.0, layer=BACK)
    m.bolt(-12.2, -4.35, body, w1)
    m.bolt(-7.8, -4.35, body, w2)
    j = m.jet(-10.0, -4.6, layer=BACK)
    m.rivet(-10.2, -4.6, j, body)
    return L


def l26():
    L = Level("Lift: the figure is down a well; an arm bolted at the rim, with a jet riveted on its end, swings it up against the stone and throws it out against the tall wall.")
    L.ground(-21, -3, top=-2)
    L.wall(-18.5, 0.5, 1, 5)
    L.ground(-3, 7, top=-10)
    L.ground(7, 21, top=-2)
    L.figure(1.04, -7.06)
    L.disc(1.36, -2.77, 0.8)
    L.zone(9.0, -0.5, 3.6, 3); L.wall(11.3, 6, 1, 16)
    L.star(5.0, -0.5); L.star(7.0, 4.0); L.star(9.8, 6.0)
    L.help("Bolt", -2.4, -1.4); L.help("Finger", 0.40, -8.60)
    m = L.machine
    arm = m.block(-1.00, -5.00, 8.53, 0.5, rot=-68.7)
    m.bolt(-2.4, -1.4, arm, 0)
    j = m.jet(0.40, -8.60, rot=21.3, layer=BACK)
    m.rivet(0.40, -8.60, j, arm)
    return L


def l27():
    L = Level("Glass: a pane stuck in a notch blocks the way, and glass only breaks on glass. Swing a hammer into the loose pane beyond it so the two meet.")
    glass_notch(L, 5.0)
    L.zone(11, -4.5); L.wall(14.5, -4, 1, 4)
    L.star(-4, -4.9); L.star(3.6, -4.9); L.star(8, -4.9)
    L.help("Rectangle", 11.5, 2.0); L.help("Bolt", 8.2, 2.0)
    m = L.machine
    h = m.block(11.5, 2.0, 7.0, 0.7)
    m.bolt(8.2, 2.0, h, 0)
    return L


def l28():
    L = Level("Pusher: one jet and nothing to fix it to. Set it behind the loose box, and the box shoves the figure up the slope.")
    L.ground(-21, 2)
    L.wall(-18.5, -3.5, 1, 5)
    L.ramp(5, -4.5, 6, 3)
    L.ground(2, 8, top=-6)
    L.ground(8, 22, top=-3)
    L.figure(-2.0, -5.15)
    L.box(-4.0, -5.25, 1.6, 1.5)
    L.zone(13, -1.5); L.wall(16.5, -1, 1, 4)
    L.star(1, -4.9); L.star(5, -3.5); L.star(10, -1.9)
    L.help("Finger", -6.0, -5.4)
    m = L.machine
    m.jet(-6.0, -5.45)
    return L


def l29():
    L = Level("Propeller: a block on a bolt with a jet riveted to its end spins round and bats the figure off its post, over the wall.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.wall(-1.2, -5.0, 1, 2)
    L.figure(-1.2, -3.15)
    L.wall(2.5, -4.0, 1, 4)
    L.zone(8, -4.5); L.wall(11.5, -4, 1, 4)
    L.star(1, -0.5); L.star(4, 0.5); L.star(6.5, -3.5)
    L.help("Bolt", -4.0, -1.8); L.help("Finger", -0.6, -1.8)
    m = L.machine
    arm = m.block(-2.3, -1.8, 4.0, 0.6)
    m.bolt(-4.0, -1.8, arm, 0)
    j = m.jet(-0.6, -1.8, rot=90, layer=BACK)
    m.rivet(-0.6, -1.8, j, arm)
    return L


def l30():
    L = Level("Long haul: the figure waits beyond a gap wider than a wheel; a car long enough to reach across it crosses and pushes it home.")
    L.ground(-21, -2)
    L.wall(-18.5, -3.5, 1, 5)
    L.ground(2.5, 22)
    L.red(0.25, -10, 4.5, 8)
    L.figure(5.0, -5.15)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.star(6.8, -4.9); L.star(8.6, -4.9); L.star(10.2, -4.9)
    L.knob = 1.0
    L.help("Motor", -8.4, -4.35)
    m = L.machine
    body = m.block(-11.0, -4.35, 9.0, 1.2)
    w1 = m.wheel(-14.7, -4.35, 1.0, layer=BACK)
    w2 = m.wheel(-8.4, -4.35, 1.0, layer=BACK)
    m.bolt(-14.7, -4.35, body, w1)
    m.motor(-8.4, -4.35, body, w2)
    return L


def l31():
    L = Level("Billiards: the hammer never reaches the figure; it strikes the ball, and the ball rolls down and knocks the figure home.")
    L.ground(-21, 21)
    L.ground(-21, -6, top=-2, depth=4)
    L.ball(-7.0, -1.5, 1.0)
    L.ramp(-3, -5, -6, 2)
    L.figure(3.0, -5.15)
    L.zone(10, -4.5); L.wall(13.5, -4, 1, 4)
    L.star(5, -4.9); L.star(6.5, -4.9); L.star(8, -4.9)
    L.help("Rectangle", -10.25, 1.8); L.help("Bolt", -8.5, 1.8)
    m = L.machine
    h = m.block(-10.25, 1.8, 3.9, 0.6)
    m.bolt(-8.5, 1.8, h, 0)
    return L


# Drafts that do not win yet: l29 (the propeller jams on the post), l30 (the long car drops a wheel into the gap).
LEVELS = [l25, l26, l27, l28, l31]
