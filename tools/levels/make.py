"""Writes and checks pack levels: make.py [N ...] (all when none given)."""
import sys

import levelkit
import page2

PAGES = [page2.LEVELS]


def all_levels():
    out = {}
    for p in PAGES:
        out.update(p)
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
