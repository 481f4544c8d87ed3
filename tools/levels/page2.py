"""Levels 13-24: rivets, loose boxes and balls, red zones."""
from levelkit import Level, FRONT, BACK


def start_ramp(L, top=4.0, length=10.0, x1=-8.0, ground=-6.0, wall=True):
    """A slope down to the right ending at x1; the figure waits at its top."""
    cx = x1 - length / 2
    L.ramp(cx, ground + top / 2, -length, top)
    x0 = x1 - length
    if wall:
        L.wall(x0 - 0.5, ground + top / 2 + 1, 1, top + 2)
    fx = x0 + 1.4
    fy = ground + top - top * (fx - x0) / length + 0.9
    L.figure(fx, fy)


def l13():
    L = Level("Shelf: a block riveted to the background stays where it is put. Give the falling figure a shelf.")
    L.ground(-21, -2, top=0)
    L.wall(-20.5, 2, 1, 4)
    L.ramp(-12, 1.0, -10, 2)
    L.figure(-15.6, 2.2)
    L.ground(8, 22, top=-8)
    L.red(3, -11, 10, 6)
    L.zone(11.5, -6.5); L.wall(15, -6, 1, 4)
    L.star(2.6, -1.7); L.star(5.5, -2.5); L.star(9.5, -4.65)
    L.help("Rectangle", 3.5, -3.0)
    m = L.machine
    b = m.block(3.5, -3.0, 9.0, 0.6, rot=-14)
    m.rivet(3.5, -3.0, b, 0)
    return L


def l14():
    L = Level("Drawbridge: the chasm is out of bounds, so stand a tall block up on the far side, bolt its foot, and let it fall across.")
    L.ground(-21, -3)
    L.ramp(-13, -4, -10, 4); L.wall(-18.5, -3, 1, 6); L.figure(-16.6, -1.7)
    L.ground(5, 22, top=-7)
    L.red(1, -2, 8, 8)
    L.zone(11.5, -5.5); L.wall(14.5, -5, 1, 4)
    L.star(-9.5, -5.0); L.star(1, -5.3); L.star(8, -6.2)
    L.help("Rectangle", 4.9, -1.8); L.help("Bolt", 5.9, -6.4)
    m = L.machine
    b = m.block(4.9, -1.8, 0.5, 10.0, rot=12)
    m.bolt(5.9, -6.4, b, 0)
    return L


def l15():
    L = Level("Seesaw: a plank on one bolt, with a lip riveted on its low end to hold the figure; the ball from the ledge lands on the high end and throws the figure up.",
              cam=(0, -1), size=12)
    L.ground(-21, 21)
    L.ground(-21, -6.5, top=3)
    L.wall(-13.5, 5, 1, 4)
    L.ball(-6.1, 4.15, 3.0)
    L.ground(7, 21, top=-1)
    L.zone(12, 0.5); L.wall(15.5, 1, 1, 4)
    L.figure(3.3, -4.1)
    L.star(4, 1); L.star(6.5, 3); L.star(9.5, 0)
    m = L.machine
    b = m.block(-0.5, -4.5, 10.0, 0.5, rot=-13)
    m.bolt(-0.5, -4.5, b, 0)
    lip = m.block(4.25, -5.0, 0.4, 1.4, rot=-13, layer=BACK)
    m.rivet(4.25, -5.35, lip, b)
    return L


def l16():
    L = Level("Fill it as you go: the figure shoves the loose ball into the pit ahead of it, and the car pushes both.")
    L.ground(-21, -1)
    L.wall(-18.5, -3.5, 1, 5)
    L.ground(0.6, 22)
    L.ground(-1, 0.6, top=-7.2)
    # A ball fills the pit however it is pushed in; a box could wedge there on its corner.
    L.ball(-1.8, -5.25, 1.5)
    L.figure(-3.6, -5.15)
    L.zone(10.5); L.wall(14.5, -4, 1, 4)
    L.star(-0.2, -4.9); L.star(5, -4.9); L.star(8, -4.9)
    L.knob = 1.0
    L.help("Motor", -9.4, -4.35)
    car(L.machine, -10.0, length=7.0, wheels=(-2.8, 0.6))
    return L


def car(m, x, y=-4.35, length=4.0, wheel=1.0, wheels=None, layer_body=FRONT):
    """A block on two wheels, the front one driven; `wheels` gives the axles' offsets from x."""
    body = m.block(x, y, length, 2.0, layer=layer_body)
    dx = length / 2 - 0.3
    a, b = wheels or (-dx, dx)
    w1 = m.wheel(x + a, y, wheel, layer=BACK)
    w2 = m.wheel(x + b, y, wheel, layer=BACK)
    m.bolt(x + a, y, body, w1)
    m.motor(x + b, y, body, w2)
    return body


def l17():
    L = Level("Scoop: two blocks riveted into an L and turned by a motor lift the figure out of the trough and over the wall.")
    L.ground(-21, -4)
    L.wall(-18.5, -3.5, 1, 5)
    L.ground(-4, 1, top=-8)
    L.ground(1, 22, top=-2)
    L.figure(-1.5, -7.15)
    L.zone(8.5, -0.5); L.wall(12, 0, 1, 4)
    L.star(-1.5, -3); L.star(1.5, 1); L.star(5, -1)
    L.knob = -1.0
    m = L.machine
    arm = m.block(-6.0, -3.4, 7.0, 0.6, rot=-30)
    cup = m.block(-3.2, -5.6, 0.6, 1.6, rot=-30)
    m.rivet(-3.2, -5.3, arm, cup)
    m.motor(-8.8, -1.8, arm, 0)
    return L


def l18():
    L = Level("Zigzag: the figure rolls off a high ledge; two shelves riveted to the background, kept out of the red zone, carry it right and back down to the home behind the wall.")
    L.ground(-21, -12, top=6, depth=17)
    L.wall(-20.5, 8, 1, 4)
    L.ramp(-15, 7.0, -6, 2)
    L.figure(-17.6, 8.0)
    L.red(-9.5, -3.75, 5, 14.5)
    L.ground(-12, 21, top=-11)
    L.wall(-1.5, -8, 1, 6)
    L.zone(1.0, -9.5, 4, 3)
    L.star(-1, 3.8); L.star(6.4, 0.8); L.star(1.0, -7.2)
    L.help("Rectangle", -3, 3.1); L.help("Rectangle", 4.6, -3.42)
    m = L.machine
    b1 = m.block(-3.0, 3.1, 17.3, 0.6, rot=-10)
    m.rivet(-3.0, 3.1, b1, 0)
    w = m.block(8.8, 0.0, 0.6, 6.0, layer=BACK)
    m.rivet(8.8, 0.0, w, 0)
    b2 = m.block(4.6, -3.42, 8.3, 0.6, rot=30)
    m.rivet(4.6, -3.42, b2, 0)
    return L


def l19():
    L = Level("Reach: the figure waits on a ledge above the car; rivet a mast on the car and an arm on the mast that reaches over the ledge and pushes it off.")
    L.ground(-21, 21)
    L.wall(-18.5, -3.5, 1, 5)
    L.plank(-1, -2.25, 6, 0.5)
    L.figure(0.2, -1.2)
    L.zone(10.5); L.wall(14.5, -4, 1, 4)
    L.star(3.2, -3.0); L.star(6, -4.9); L.star(8, -4.9)
    L.knob = 1.0
    L.help("Rectangle", -8.0, -0.7)
    m = L.machine
    body = car(m, -10.0, length=5.0)
    mast = m.block(-11.0, -1.6, 0.8, 4.2, layer=BACK)
    m.rivet(-11.0, -3.0, mast, body)
    arm = m.block(-8.0, -0.7, 6.0, 0.7)
    m.rivet(-11.0, -0.7, arm, mast)
    return L


def l20():
    L = Level("Domino: the tall loose box stands by the chasm. Swing a hammer at it and it falls across as a bridge.")
    L.ground(-21, 1)
    L.ramp(-12, -3, -10, 6); L.wall(-17.5, -2, 1, 8); L.figure(-15.6, -0.1)
    L.box(-0.6, -1.5, 0.6, 9.0)
    L.ground(6, 22, top=-6.5)
    L.zone(12, -5); L.wall(15.5, -4.5, 1, 4)
    L.star(2.5, -5.3); L.star(8, -5.5); L.star(-6, -4.8)
    L.help("Rectangle", -4.5, 6.0); L.help("Bolt", -2.3, 6.0)
    m = L.machine
    h = m.block(-4.5, 6.0, 5.6, 0.8)
    m.bolt(-2.3, 6.0, h, 0)
    return L


def l21():
    L = Level("Catapult: a motor on the background swings an arm up against the stone; a lip riveted on its end holds the figure until the arm stops and throws it onto the high ledge.")
    L.ground(-21, 5)
    L.wall(-18.5, -3.5, 1, 5)
    L.ground(5, 22, top=0)
    L.figure(-3.2, -3.2)
    L.disc(0.88, -2.38, 0.8)
    L.zone(11, 1.5); L.wall(14.5, 2, 1, 4)
    L.star(-1.2, 1.0); L.star(2.2, 2.6); L.star(8, 1.0)
    L.knob = 1.0
    L.help("Motor", 3.0, -4.5)
    m = L.machine
    arm = m.block(-0.6, -4.5, 7.6, 0.8)
    m.motor(3.0, -4.5, arm, 0)
    lip = m.block(-4.2, -4.0, 0.4, 1.0, layer=BACK)
    m.rivet(-4.2, -4.4, lip, arm)
    return L


def l22():
    L = Level("Conveyor: no block may go into the pit; wheels on motors fixed to the background turn together and carry the figure across.")
    L.ground(-21, -3)
    L.ramp(-12, -3, -10, 6); L.wall(-17.5, -2, 1, 8); L.figure(-15.6, -0.1)
    L.ground(8.6, 22, top=-8)
    L.red(2.8, -13, 11.6, 10)
    L.zone(12.5, -6.5); L.wall(16, -6, 1, 4)
    L.star(-4, -4.9); L.star(2.6, -4.6); L.star(9, -6.9)
    L.knob = 1.0
    m = L.machine
    for i, (x, y) in enumerate(((-1.3, -6.4), (1.3, -6.7), (3.9, -7.0), (6.5, -7.3))):
        L.help("Circle", x, y)
        w = m.wheel(x, y, 1.0, layer=FRONT if i % 2 == 0 else BACK)
        m.motor(x, y, w, 0)
    return L


def l23():
    L = Level("Downhill start: nothing may be built near the figure; build the car up on the shelf, and it drives down the slope and pushes the figure home.")
    L.ground(-21, 21)
    L.wall(-20.5, -3.5, 1, 5)
    L.ground(-21, -11, top=-3.5, depth=2.5)
    L.ramp(-5.0, -4.75, -12, 2.5)
    L.red(3.0, -2.0, 8, 8)
    L.figure(5.0, -5.15)
    L.zone(12, -4.5); L.wall(15.5, -4, 1, 4)
    L.star(6.8, -4.9); L.star(8.6, -4.9); L.star(10.3, -4.9)
    L.knob = 1.0
    L.help("Motor", -13.5, -1.85)
    # Axles near both ends: no nose to dig in at the foot of the slope.
    car(L.machine, -15.0, y=-1.85, length=6.0, wheels=(-2.3, 1.5))
    return L


def l24():
    L = Level("Pendulum: a long arm bolted high on the background, with a heavy head riveted on its end, swings down and knocks the figure off its post and home.")
    L.ground(-21, 21, top=-8)
    L.wall(-2, -5.5, 1, 5)
    L.figure(-2, -2.2)
    L.zone(10, -6.5); L.wall(13.5, -6, 1, 4)
    L.star(0.0, -3.2); L.star(3.5, -7.2); L.star(7.5, -7.2)
    L.help("Bolt", -2.0, 7.0)
    m = L.machine
    # The head swings through the figure's middle, not over its top.
    arm = m.block(-6.4, 7.0, 9.4, 0.6)
    m.bolt(-2.0, 7.0, arm, 0)
    head = m.block(-10.4, 7.0, 1.6, 1.6, layer=BACK)
    m.rivet(-10.4, 7.0, head, arm)
    return L


# In play order; the seesaw and the scoop above are drafts that do not win yet.
LEVELS = [l13, l14, l16, l18, l19, l20, l21, l22, l23, l24]
