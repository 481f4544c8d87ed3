"""Writes and checks pack levels: make.py [N ...] (all when none given)."""
import sys

import levelkit
import page2
import page3
import page4
import page5
import page6



FIRST = 13  # levels 1-12 are hand-written files

# The pack from level 13 on, in pages of twelve: rivets, loose pieces and red zones; jets, glass
# and chains; machines in stages and the two layers; hard combinations.
ORDER = [
    page2.l13, page2.l14, page2.l16, page2.l18, page2.l19, page2.l20,
    page2.l21, page2.l22, page2.l23, page2.l24, page4.funnel, page3.l31,
    page3.l25, page3.l26, page3.l27, page3.l28, page4.jet_glass, page4.glass_pendulum,
    page5.rope_bridge, page5.chain_slide, page5.chain_swing, page5.cantilever_chain, page5.sagging_chain,
    page5.car_bridge,
    page4.double_drawbridge, page4.post_and_shelf, page4.catapult_wall, page4.conveyor_drop,
    page4.long_nose, page4.switchback, page6.two_drawbridges, page6.bridge_then_zip,
    page6.pendulum_conveyor, page6.tower_and_car, page6.shelf_and_bridge, page6.zip_and_tower,
    page6.pendulum_bridge, page6.double_rope, page6.shelf_billiards, page6.zip_to_tower,
    page6.zigzag_zip, page6.swing_and_shelf, page6.downhill_bridge, page6.pendulum_tower,
    page6.conveyor_zip, page6.grand_tour, page6.jet_bridge, page6.pendulum_zip,
]


# Levels whose idea needs short blocks (a chain, a drawbridge, a tower, a car): the longest side a
# block may have, so that one long plank cannot stand in for the idea. The cheap-win search
# (search.py) finds a one- or two-block win on each of them without it.
LONGEST = {
    14: 10, 17: 6, 27: 7, 30: 6, 31: 4, 32: 4, 33: 4, 34: 4, 35: 2.5, 36: 6, 37: 8, 43: 8, 44: 4,
    48: 8.6, 49: 8.5, 50: 4, 52: 8, 53: 5, 55: 6, 56: 8.5, 57: 4, 58: 8.5, 59: 5, 60: 8.5,
}


def all_levels():
    """The pack's levels from 13 on, numbered in play order."""
    return {FIRST + i: f for i, f in enumerate(ORDER)}


if __name__ == "__main__":
    levels = all_levels()
    wanted = [int(a) for a in sys.argv[1:]] or sorted(levels)
    bad = 0
    for n in wanted:
        level = levels[n]()
        level.longest = level.longest or LONGEST.get(n)
        level.write(n, solution=False)
        empty, eline = levelkit.check(n)
        level.write(n)
        code, line = levelkit.check(n)
        print(n, code, line, "" if empty == 1 else "WON WITHOUT A MACHINE: " + eline)
        bad += code != 0 or empty != 1
    sys.exit(1 if bad else 0)
