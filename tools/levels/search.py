#!/usr/bin/python3
"""Looks for cheap wins: machines of one and two blocks (sizes, angles, places over a grid; lying
loose, riveted or bolted at their ends to the background) that bring a level's figure home.
Each machine is played by the game's own level check, as the level's reference machine, in a
copy of the assets. Usage: search.py [N ...] [--jobs 6] [--json FILE] [--all]
(every level from 13 when none is given; --all keeps looking after the first win of a level).
Prints, per level, the cheapest winning machine found and its stars, or that none won."""
import argparse
import contextlib
import itertools
import json
import math
import multiprocessing
import os
import shutil
import subprocess
import tempfile

import levelkit

ASSETS = os.path.join(levelkit.ROOT, "assets")
THICK = 0.5


def layout(n):
    return json.load(open(os.path.join(ASSETS, "Levels", "Level%d.json" % n)))


def find(j, prefab):
    return [s for s in j["levelShapes"] if s["prefabPath"] == prefab]


def tool_counts(j):
    return {t["type"]: t.get("countObjects", 0) for t in j.get("tools", [])}


def plank(a, b):
    """A block from point a to point b: centre, length, angle in degrees."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), math.hypot(dx, dy), math.degrees(math.atan2(dy, dx))


def inset(a, b, d):
    """The point d along from a towards b."""
    l = math.hypot(b[0] - a[0], b[1] - a[1]) or 1
    return (a[0] + (b[0] - a[0]) * d / l, a[1] + (b[1] - a[1]) * d / l)


# How a block holds: loose, riveted at both ends, or bolted at its first end (a drawbridge).
HOLDS = ("loose", "rivets", "bolt-a")


def machine(planks):
    """planks: [(a, b, hold)]; the parts and the connectors they need."""
    m = levelkit.Machine()
    for a, b, hold in planks:
        (cx, cy), length, angle = plank(a, b)
        idx = m.block(round(cx, 3), round(cy, 3), round(length, 3), THICK, rot=round(angle, 2))
        ea, eb = inset(a, b, 0.3), inset(b, a, 0.3)
        if hold == "rivets":
            m.rivet(round(ea[0], 3), round(ea[1], 3), idx, 0)
            m.rivet(round(eb[0], 3), round(eb[1], 3), idx, 0)
        elif hold == "bolt-a":
            m.bolt(round(ea[0], 3), round(ea[1], 3), idx, 0)
        elif hold == "bolt-b":
            m.bolt(round(eb[0], 3), round(eb[1], 3), idx, 0)
    return m


def fits(m, counts, longest):
    need = m.counts()
    if any(need[k] > counts.get(k, 0) for k in need):
        return False
    if longest:
        for it in m.items:
            r = it["record"]["members"]
            if it["kind"] == "rectangle" and max(r["scaleX"], r["scaleY"]) > longest + 1e-6:
                return False
    return True


def clipped(a, b, most):
    """The block from a to b, or, when the level allows none that long, the longest allowed one
    from either end."""
    if not most or math.hypot(b[0] - a[0], b[1] - a[1]) <= most:
        return [(a, b)]
    return [(a, inset(a, b, most)), (inset(b, a, most), b)]


def candidates(j):
    """Machines of one block, then of two, from the figure towards the home; within the level's
    longest block, a block reaching as far as it may from either end."""
    most = j.get("longestBlock")
    fig = find(j, "GreenFigure")[0]["position"]
    zone = find(j, "EndZone")[0]
    z, zs = zone["position"], zone.get("size", [3, 3])
    # Where a block may start: beside and under the figure; where it may end: at the home's floor.
    starts = [(fig[0] + dx, fig[1] + dy) for dx in (1.0, 3.0) for dy in (-1.2, -2.4)]
    ends = [(z[0] + dx, z[1] - zs[1] / 2 + dy) for dx in (-zs[0] / 2 - 2, -zs[0] / 2) for dy in (-0.6, 0.6, 2.0)]
    one = []
    for a0, b0 in itertools.product(starts, ends):
        if math.hypot(b0[0] - a0[0], b0[1] - a0[1]) < 2:
            continue
        for a, b in clipped(a0, b0, most):
            for hold in HOLDS + (("bolt-b",) if (a, b) != (a0, b0) else ()):
                one.append([(a, b, hold)])
    # Two blocks meeting at a point between: a ramp and a bridge, a bridge and a ramp.
    two = []
    lo, hi = min(fig[1], z[1]) - 6, max(fig[1], z[1]) + 2
    mids = [(fig[0] + (z[0] - fig[0]) * f, lo + (hi - lo) * g) for f in (0.33, 0.5, 0.67) for g in (0.0, 0.35, 0.7)]
    for a, mid, b in itertools.product(starts[:1], mids, ends[3:4]):
        for h1, h2 in (("loose", "loose"), ("rivets", "rivets"), ("bolt-a", "bolt-b")):
            for p, q in itertools.product(clipped(a, mid, most), clipped(mid, b, most)):
                two.append([(p[0], p[1], h1), (q[0], q[1], h2)])
    return one, two


def describe(planks):
    out = []
    for a, b, hold in planks:
        (cx, cy), length, angle = plank(a, b)
        out.append("block %.1f x %.1f at (%.1f, %.1f) turned %.0f, %s" % (length, THICK, cx, cy, angle, hold))
    return "; ".join(out)


_work = None
_game = None


def _init(game):
    """Each worker plays in its own copy of the assets: links to everything, the levels copied."""
    global _work, _game
    _game = game
    _work = tempfile.mkdtemp(prefix="cwsearch", dir=os.path.dirname(game))  # goes with the copy
    a = os.path.join(_work, "assets")
    os.makedirs(os.path.join(a, "Levels"))
    for e in os.listdir(ASSETS):
        if e != "Levels":
            os.symlink(os.path.join(ASSETS, e), os.path.join(a, e))
    for e in os.listdir(os.path.join(ASSETS, "Levels")):
        shutil.copy(os.path.join(ASSETS, "Levels", e), os.path.join(a, "Levels", e))


def play(n, j, solution):
    """The level check's verdict on the level with this machine: (won, stars, error)."""
    k = dict(j)
    k["solution"] = solution
    path = os.path.join(_work, "assets", "Levels", "Level%d.json" % n)
    with open(path, "w") as f:
        json.dump(k, f)
    data = tempfile.mkdtemp(dir=_work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy", COGWORK_ASSETS=os.path.join(_work, "assets"))
    out = subprocess.run([_game, "--headless", "--scene", "PlayScene", "--level", str(n), "--check",
                          "--data-dir", data], capture_output=True, text=True, env=env)
    shutil.rmtree(data, ignore_errors=True)
    lines = out.stdout.strip().splitlines()
    try:
        r = json.loads(lines[-1])
    except (IndexError, ValueError):
        return False, 0, "no verdict"
    return bool(r.get("won")), r.get("stars", 0), r.get("error")


def search_level(args):
    n, keep_going = args
    j = layout(n)
    counts = tool_counts(j)
    longest = j.get("longestBlock")
    one, two = candidates(j)
    tried, wins = 0, []
    for size, group in ((1, one), (2, two)):
        for planks in group:
            m = machine(planks)
            if not fits(m, counts, longest):
                continue
            tried += 1
            won, stars, _ = play(n, j, m.encode())
            if won:
                wins.append({"blocks": size, "stars": stars, "machine": describe(planks)})
                if not keep_going:
                    return n, tried, wins
        if wins and not keep_going:
            break
    return n, tried, wins


@contextlib.contextmanager
def game_copy(records=False):
    """The game (and the records tool) copied aside, so a build while the tools run changes
    nothing under them; the copies go when the run ends."""
    with tempfile.TemporaryDirectory(prefix="cwgame") as d:
        game = os.path.join(d, "cogwork")
        shutil.copy(levelkit.GAME, game)
        if records:
            levelkit.RECORDS = os.path.join(d, "cogwork-records")
            shutil.copy(os.path.join(levelkit.BUILD, "cogwork-records"), levelkit.RECORDS)
        yield game


def main():
    p = argparse.ArgumentParser()
    p.add_argument("levels", nargs="*", type=int)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--json")
    p.add_argument("--all", action="store_true")
    a = p.parse_args()
    levels = a.levels or list(range(13, 61))
    report = {}
    with game_copy(records=True) as game, \
            multiprocessing.Pool(min(a.jobs, 6), initializer=_init, initargs=(game,)) as pool:
        for n, tried, wins in pool.imap_unordered(search_level, [(n, a.all) for n in levels]):
            report[n] = {"tried": tried, "wins": wins}
            if wins:
                best = min(wins, key=lambda w: (w["blocks"], -w["stars"]))
                print("%d: WON by %d block(s), %d stars: %s (%d machines tried)" %
                      (n, best["blocks"], best["stars"], best["machine"], tried), flush=True)
            else:
                print("%d: no cheap win (%d machines tried)" % (n, tried), flush=True)
    if a.json:
        with open(a.json, "w") as f:
            json.dump({str(k): report[k] for k in sorted(report)}, f, indent=1)


if __name__ == "__main__":
    main()
