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


# dominoes is a draft: the last box slides into the chasm.
LEVELS = [jet_glass]
