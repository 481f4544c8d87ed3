"""Writes and checks pack levels: make.py [N ...] (all when none given)."""
import sys

import levelkit
import page2
import page3
import page4
import page5
import page6

PAGES = [page2.LEVELS, page3.LEVELS, page4.LEVELS, page5.LEVELS, page6.LEVELS]


FIRST = 13  # levels 1-12 are hand-written files


def all_levels():
    """The pack's levels from 13 on, numbered in play order."""
    out = {}
    for p in PAGES:
        for f in p:
            out[FIRST + len(out)] = f
    return out


if __name__ == "__main__":
    levels = all_levels()
    wanted = [int(a) for a in sys.argv[1:]] or sorted(levels)
    bad = 0
    for n in wanted:
        level = levels[n]()
        level.write(n, solution=False)
        empty, eline = levelkit.check(n)
        level.write(n)
        code, line = levelkit.check(n)
        print(n, code, line, "" if empty == 1 else "WON WITHOUT A MACHINE: " + eline)
        bad += code != 0 or empty != 1
    sys.exit(1 if bad else 0)
